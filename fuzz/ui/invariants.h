// What must hold after every user action on the main dialog, and after the
// dialog ends. Each check answers the first broken rule, or an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/inspector_dlg.h"
#include "platform/display/headless/headless_display.h"

namespace uifuzz {

// True for UTF-8 that decodes without a single bad byte.
bool IsValidUtf8(const CString& text);
// True for "RGB(r,g,b)" with each channel 0..255 in decimal.
bool IsColorText(const CString& text);

class Invariants {
public:
    Invariants(display::HeadlessDisplay& screen, std::size_t memoryLimit) : screen_(screen), memoryLimit_(memoryLimit)
    {
    }

    // Before the dialog is made: the counts it must give back.
    void sessionStarts();
    // Invalid bytes came in from outside (onto the clipboard): values may hold them.
    void outsideBytes() { outsideBytes_ = true; }
    // Between two actions; `dlg` is the main dialog while it runs.
    std::string check(CInspectorDlg* dlg);
    // After the dialog ended.
    std::string sessionEnded();
    // Every message, before its window procedure: a top-level window being
    // made, or gone, tells the windows alive without it; a selection change
    // of the list tells which row the editor it opens belongs to.
    void noteMessage(CInspectorDlg* dlg, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A picker or message box is open over the dialog.
    bool pickerOpen() const { return layers_.size() > 1; }
    // What the run reached: the rows an editor was opened for, and the
    // pickers and message boxes opened, by their captions from the one
    // over the dialog up ("Font", then "Font / Font" for its message box).
    const std::set<int>& editedRows() const { return editedRows_; }
    const std::map<std::string, std::uint64_t>& opened() const { return opened_; }

private:
    struct Row {
        CString name;
        int kind;
        CString choices;
    };
    struct Layer {  // a captioned window and the counts from before it opened
        HWND window;
        std::size_t windows;
        std::size_t gdi;
    };

    std::string checkRows(CInspectorDlg& dlg);
    std::string checkEditors(CInspectorDlg& dlg);
    std::string checkLayers();
    std::string checkMemory() const;

    display::HeadlessDisplay& screen_;
    std::size_t memoryLimit_;
    std::vector<Row> reference_;  // the rows as the first dialog showed them
    bool outsideBytes_ = false;
    std::vector<Layer> layers_;
    std::vector<Layer> made_;  // top-level windows made since the last check
    std::vector<Layer> gone_;  // and those gone
    int textRow_ = -1;         // the rows the text and choice editors were last opened for
    int choiceRow_ = -1;
    std::set<int> editedRows_;
    std::map<std::string, std::uint64_t> opened_;
    std::size_t lastWindows_ = 0;
    std::size_t lastGdi_ = 0;
    std::size_t startWindows_ = 0;
    std::size_t startGdi_ = 0;
};

}  // namespace uifuzz
