// The icons behind LoadIcon (resources.cpp keeps them shared).
#pragma once

#include "platform/wintypes.h"

namespace user {

// The system icon IDI_APPLICATION .. IDI_WINLOGO as a new icon; nullptr for other ids.
HICON MakeSystemIcon(UINT_PTR id);
// A new icon from the program's icon group `name`: the image that best fits
// the system icon size; nullptr when there is none.
HICON MakeProgramIcon(HINSTANCE inst, LPCSTR name);

}  // namespace user
