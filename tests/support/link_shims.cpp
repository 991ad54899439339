// Until the dialog manager lands, tests still link: weak stand-ins that the
// real definitions replace at link time.
#include "platform/user/system_classes.h"
#include "platform/user/user_api.h"

namespace user {

[[gnu::weak]] void RegisterDialogClass() {}

}  // namespace user

[[gnu::weak]] int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID)); }

[[gnu::weak]] HICON LoadIcon(HINSTANCE, LPCSTR) { return nullptr; }
