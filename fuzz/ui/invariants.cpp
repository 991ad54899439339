#include "fuzz/ui/invariants.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "fuzz/ui/peak_memory.h"
#include "fuzz/ui/ui_driver.h"
#include "platform/text/utf8.h"
#include "platform/user/platform.h"

namespace uifuzz {
namespace {

std::string Quoted(const CString& text)
{
    std::string s(text.View().substr(0, 80));
    return "\"" + s + (text.GetLength() > 80 ? "...\"" : "\"");
}

std::string Counts(const char* what, std::size_t now, std::size_t before)
{
    return std::string(what) + ": " + std::to_string(now) + " alive, " + std::to_string(before) + " before";
}

// The captions of the windows over the dialog (the first layer), bottom up.
template <typename Layers> std::string Captions(const Layers& layers)
{
    std::string path;
    for (std::size_t i = 1; i < layers.size(); ++i) {
        char caption[64] = {};
        GetWindowText(layers[i].window, caption, sizeof caption);
        path += (i > 1 ? " / " : "") + std::string(caption);
    }
    return path;
}

CInspectorEntry* EntryOf(CInspectorList& list, int row)
{
    return static_cast<CInspectorEntry*>(list.GetItemDataPtr(row));
}

}  // namespace

bool IsValidUtf8(const CString& text)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    const std::string_view s = text.View();
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        if (text::NextCodePoint(s, pos) == text::kReplacementCharacter && s.substr(start, pos - start) != kReplacement)
            return false;
    }
    return true;
}

bool IsColorText(const CString& text)
{
    std::string_view s = text.View();
    if (!s.starts_with("RGB(") || !s.ends_with(")")) return false;
    s = s.substr(4, s.size() - 5);
    for (int channel = 0; channel < 3; ++channel) {
        int value = -1;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (error != std::errc() || end == s.data() || value < 0 || value > 255 || (end - s.data() > 1 && s[0] == '0'))
            return false;
        s.remove_prefix(static_cast<std::size_t>(end - s.data()));
        if (channel < 2) {
            if (!s.starts_with(",")) return false;
            s.remove_prefix(1);
        }
    }
    return s.empty();
}

void Invariants::sessionStarts()
{
    layers_.clear();
    made_.clear();
    gone_.clear();
    outsideBytes_ = !IsValidUtf8(CString(screen_.clipboardText()));  // the clipboard outlives a run
    textRow_ = choiceRow_ = -1;
    startWindows_ = lastWindows_ = user::WindowCount();
    startGdi_ = lastGdi_ = user::GdiObjectCount();
}

std::string Invariants::checkMemory() const
{
    const std::size_t peak = PeakMemoryBytes();
    if (peak <= memoryLimit_) return {};
    return "memory: the peak reached " + std::to_string(peak >> 20) + " MiB";
}

std::string Invariants::checkRows(CInspectorDlg& dlg)
{
    CInspectorList& list = dlg.m_list;
    if (list.GetCount() != CInspectorDlg::kEntryCount) return "rows: " + std::to_string(list.GetCount()) + " rows";
    const bool first = reference_.empty();
    for (int i = 0; i < CInspectorDlg::kEntryCount; ++i) {
        CInspectorEntry* e = EntryOf(list, i);
        if (!e) return "rows: row " + std::to_string(i) + " has no entry";
        if (first) reference_.push_back(Row{e->m_strName, e->m_nKind, e->m_strChoices});
        const Row& want = reference_[static_cast<std::size_t>(i)];
        if (e->m_strName != want.name || e->m_nKind != want.kind || e->m_strChoices != want.choices)
            return "rows: row " + std::to_string(i) + " is now " + Quoted(e->m_strName) + " of kind " +
                std::to_string(e->m_nKind) + " with choices " + Quoted(e->m_strChoices);
        // A path the file picker gave is the file system's bytes: they come from outside.
        std::error_code unreadable;
        const bool fromFileSystem =
            e->m_nKind == EK_FILE && std::filesystem::exists(std::string(e->m_strValue.View()), unreadable);
        if (!outsideBytes_ && !fromFileSystem && !IsValidUtf8(e->m_strValue))
            return "utf-8: row " + std::to_string(i) + " holds " + Quoted(e->m_strValue);
        if (e->m_nKind == EK_COLOR && !e->m_strValue.IsEmpty() && !IsColorText(e->m_strValue))
            return "colour: row " + std::to_string(i) + " holds " + Quoted(e->m_strValue);
    }
    return {};
}

void Invariants::noteMessage(CInspectorDlg* dlg, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE && !(reinterpret_cast<const CREATESTRUCT*>(lParam)->style & WS_CHILD)) {
        made_.push_back(Layer{hwnd, user::WindowCount() - 1, 0});  // it counts itself already
        return;
    }
    if (message == WM_NCDESTROY) {
        // the last message it gets: its children are gone, it counts itself still
        if (std::any_of(layers_.begin(), layers_.end(), [hwnd](const Layer& l) { return l.window == hwnd; }))
            gone_.push_back(Layer{hwnd, user::WindowCount() - 1, 0});
        return;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_SELCHANGE || !dlg) return;
    CInspectorList& list = dlg->m_list;
    if (reinterpret_cast<HWND>(lParam) != list.GetSafeHwnd()) return;
    // The list opens the editor of the row its last release recorded.
    const int row = list.m_nCurRow;
    if (row < 0 || row >= list.GetCount()) return;
    editedRows_.insert(row);
    const int kind = EntryOf(list, row)->m_nKind;
    if (kind == EK_TEXT) textRow_ = row;
    if (kind == EK_CHOICE) choiceRow_ = row;
}

std::string Invariants::checkEditors(CInspectorDlg& dlg)
{
    CInspectorList& list = dlg.m_list;
    if (textRow_ >= 0 && list.m_textBox.GetSafeHwnd() && list.m_textBox.IsWindowVisible()) {
        CString text;
        list.m_textBox.GetWindowText(text);
        if (EntryOf(list, textRow_)->m_strValue != text)
            return "editor: the text editor of row " + std::to_string(textRow_) + " shows " + Quoted(text) +
                ", the row holds " + Quoted(EntryOf(list, textRow_)->m_strValue);
    }
    // A dropped list follows the pointer before anything is chosen.
    if (choiceRow_ >= 0 && list.m_choiceBox.GetSafeHwnd() && list.m_choiceBox.IsWindowVisible() &&
        !list.m_choiceBox.GetDroppedState()) {
        CString text;
        list.m_choiceBox.GetLBText(list.m_choiceBox.GetCurSel(), text);
        if (EntryOf(list, choiceRow_)->m_strValue != text)
            return "editor: the choice editor of row " + std::to_string(choiceRow_) + " shows " + Quoted(text) +
                ", the row holds " + Quoted(EntryOf(list, choiceRow_)->m_strValue);
    }
    return {};
}

// Captioned windows open as a stack: each picker or message box over the
// last. When one ends (its window is gone: one that is only hidden may
// still be inside a loop of its own), the windows and drawing objects alive
// are those of before it opened.
std::string Invariants::checkLayers()
{
    std::vector<HWND> open = CaptionedWindows();
    std::sort(open.begin(), open.end());  // handles grow: the order they were made in
    std::optional<Layer> ended;
    while (!layers_.empty() && !::IsWindow(layers_.back().window)) {
        ended = layers_.back();
        layers_.pop_back();
    }
    bool opened = false;
    for (HWND h : open) {
        if (std::any_of(layers_.begin(), layers_.end(), [h](const Layer& l) { return l.window == h; })) continue;
        // The windows from when it was made: the action that opened it may
        // have made an editor first. The drawing objects from before the
        // action: while it runs, a control may hold a device context.
        auto made = std::find_if(made_.begin(), made_.end(), [h](const Layer& l) { return l.window == h; });
        layers_.push_back(Layer{h, made != made_.end() ? made->windows : lastWindows_, lastGdi_});
        opened = true;
        if (layers_.size() > 1) ++opened_[Captions(layers_)];
    }
    made_.clear();
    lastWindows_ = user::WindowCount();
    lastGdi_ = user::GdiObjectCount();
    // The windows from when it went: the action that ended it may go on to open an editor.
    std::size_t windowsAfter = lastWindows_;
    for (const Layer& g : gone_)
        if (ended && g.window == ended->window) windowsAfter = g.windows;
    gone_.clear();
    if (!ended || opened || layers_.empty()) return {};  // one action that ends one and opens another proves nothing
    if (windowsAfter != ended->windows) return Counts("windows after a picker ended", windowsAfter, ended->windows);
    if (lastGdi_ != ended->gdi) return Counts("GDI objects after a picker ended", lastGdi_, ended->gdi);
    return {};
}

std::string Invariants::check(CInspectorDlg* dlg)
{
    std::string failure = checkMemory();
    if (failure.empty()) failure = checkLayers();
    if (failure.empty() && dlg && ::IsWindow(dlg->GetSafeHwnd())) {
        failure = checkRows(*dlg);
        if (failure.empty()) failure = checkEditors(*dlg);
    }
    return failure;
}

std::string Invariants::sessionEnded()
{
    if (std::string failure = checkMemory(); !failure.empty()) return failure;
    if (GetCapture()) return "pointer: captured after the dialog ended";
    RECT clip;
    GetClipCursor(&clip);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!EqualRect(&clip, &screen) || screen_.clipRect()) return "pointer: confined after the dialog ended";
    if (screen_.mouseCaptured()) return "pointer: the display still captures it after the dialog ended";
    if (user::WindowCount() != startWindows_)
        return Counts("windows after the dialog ended", user::WindowCount(), startWindows_);
    if (user::GdiObjectCount() != startGdi_)
        return Counts("GDI objects after the dialog ended", user::GdiObjectCount(), startGdi_);
    return {};
}

}  // namespace uifuzz
