// The icons behind LoadIcon, and the cursors of a program's resources behind LoadCursor.
#pragma once

#include "platform/wintypes.h"

namespace user {

// The system icon IDI_APPLICATION .. IDI_WINLOGO as a new icon; nullptr for other ids.
HICON MakeSystemIcon(UINT_PTR id);
// The program's icon (or cursor) from its group `name`: the image that best
// fits the system icon (cursor) size; nullptr when there is none. Shared, as
// on the original platform: the same group gives the same handle, and one
// that was destroyed is made again.
HICON SharedProgramPicture(HINSTANCE inst, LPCSTR name, bool icon);

}  // namespace user
