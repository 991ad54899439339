// What the behaviour tests of the controls share: a top-level parent window
// on the headless display that records the notifications and owner-draw
// requests its children send, and helpers to reach a control's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/winapi.h"
#include "tests/support/headless_test.h"
#include "tests/support/window_text.h"

namespace controls_test {

struct Notification {
    int id;
    int code;
    HWND capture;  // the window holding the mouse when the notification came
};

// A WM_VKEYTOITEM or WM_CHARTOITEM the parent was asked.
struct KeyQuestion {
    UINT message;
    WORD key;
    WORD caret;
    HWND list;
    bool operator==(const KeyQuestion&) const = default;
};

struct DrawRequest {
    UINT itemID;
    UINT action;
    UINT state;
    RECT rect;
    COLORREF textColor;
    HGDIOBJ font;
};

// 0x00RRGGBB, as the screen holds it.
constexpr std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline std::uint32_t SysRgb(int index) { return Rgb(GetSysColor(index)); }

class ControlTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND parent() const { return parent_; }
    // A visible child of the parent at `rc` (parent client pixels).
    HWND create(const char* cls, DWORD style, RECT rc, int id = 100, const char* text = "");

    // The notification codes the parent received, in order (only from `from` when given).
    std::vector<int> codes(HWND from = nullptr) const;
    void forget()
    {
        notes_.clear();
        draws_.clear();
        measures_.clear();
    }

    int lineHeight() const;  // the cell height of font_
    POINT toScreen(HWND hwnd, POINT client) const;
    POINT center(HWND hwnd, const RECT& client) const;
    void clickAt(HWND hwnd, POINT client);
    void press(HWND hwnd, POINT client);
    void release();
    void key(int vk);                              // down and up
    void chord(int modifier, int vk);              // vk pressed while modifier is held
    std::uint32_t pixel(HWND hwnd, int x, int y);  // client pixels
    // How many pixels of the client rectangle `area` are dark (text, black lines), from one picture of the screen.
    int darkPixels(HWND hwnd, const RECT& area);
    // How many pixels of `area` have exactly `colour`.
    int pixelsOf(HWND hwnd, const RECT& area, std::uint32_t colour);
    // A PNG of the window and a margin around it, or of a screen rectangle, in the temp folder.
    void savePicture(const std::string& name, HWND hwnd, int margin = 4);
    void savePicture(const std::string& name, RECT screen);

    // Recorded by the parent's window procedure.
    std::vector<Notification> notes_;
    std::vector<DrawRequest> draws_;
    std::vector<UINT> measures_;  // itemID of each measure request
    UINT measureHeight_ = 20;     // the answer to every measure request
    std::vector<KeyQuestion> keyQuestions_;
    LRESULT keyAnswer_ = -1;  // the answer to every key question
    HFONT font_ = nullptr;    // a font the tests give the controls

private:
    static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static ControlTest* current_;
    HWND parent_ = nullptr;
};

RECT ItemRect(HWND list, int index);

}  // namespace controls_test
