// Keyboard focus, activation of top-level windows, and mouse capture.
#pragma once

#include "platform/user/window.h"

namespace user {

// Makes `top` the active window; `how` is WA_ACTIVE or WA_CLICKACTIVE.
void Activate(Window* top, UINT how);
// The window is going or hiding: focus, activation and capture leave it.
void LeaveWindow(Window* w);
// The desktop focused, or the user pressed a button on, the disabled window
// `owner`: its modal window comes forward and takes the activation instead.
void ActivateModalOf(const Window* owner);
// Pop-ups such as a dropped list are never activated.
bool IsPopupWindow(const Window* w);
void ResetFocus();

}  // namespace user
