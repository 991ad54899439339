// The window classes the window system provides itself. Initialize calls
// these once; each lives with its own code.
#pragma once

namespace user {

// "Button", "Edit", "ListBox", "ComboBox", "ComboLBox", "Static", "ScrollBar"
// (platform/user/controls).
void RegisterControlClasses();
// The dialog class "#32770" (the dialog manager).
void RegisterDialogClass();

}  // namespace user
