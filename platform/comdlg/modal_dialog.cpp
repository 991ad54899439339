#include "platform/comdlg/modal_dialog.h"

namespace comdlg {

std::string ItemText(HWND dlg, int id)
{
    HWND item = GetDlgItem(dlg, id);
    const int length = item ? GetWindowTextLength(item) : 0;
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(item, text.data(), length + 1)));
    return text;
}

}  // namespace comdlg
