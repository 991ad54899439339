// Carries out user actions on the headless display: each action becomes the
// input events a person's mouse and keyboard would make, aimed at what is on
// the screen at that moment.
#pragma once

#include <cstdint>
#include <vector>

#include "app/inspector_dlg.h"
#include "fuzz/ui/action.h"
#include "platform/display/headless/headless_display.h"

namespace uifuzz {

// Every shown window, top-level windows in z-order each followed by their
// shown descendants: what ClickWindow, DragWindow and Wheel count in.
std::vector<HWND> WindowsOnScreen();
// Shown top-level windows with a caption (dialogs and message boxes), in z-order.
std::vector<HWND> CaptionedWindows();

class UiDriver {
public:
    explicit UiDriver(display::HeadlessDisplay& screen) : screen_(screen) {}

    // `dlg` is the main dialog while it runs, or nullptr.
    void perform(const Action& action, CInspectorDlg* dlg);
    std::uint64_t eventCount() const { return events_; }

private:
    void clickRow(const Action& a, CInspectorDlg& dlg);
    void dragDivider(const Action& a, CInspectorDlg& dlg);
    void click(POINT p, int button, int clicks);
    void key(int vk, int modifiers);
    void move(POINT p);

    display::HeadlessDisplay& screen_;
    std::uint64_t events_ = 0;
};

}  // namespace uifuzz
