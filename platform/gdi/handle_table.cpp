#include "platform/gdi/handle_table.h"

namespace gdi {

std::uintptr_t NextHandleValue()
{
    // Start well above the small numbers that travel in handle-typed values
    // (system colour brushes given as COLOR_ + 1, resource ids).
    static std::uintptr_t next = 0x10000;
    next += 4;
    return next;
}

}  // namespace gdi
