#include "platform/gdi/handle_table.h"

namespace gdi {
namespace {

std::size_t g_live = 0;

}  // namespace

std::size_t LiveHandleCount() { return g_live; }

void CountLiveHandles(std::ptrdiff_t change) { g_live += static_cast<std::size_t>(change); }

std::uintptr_t NextHandleValue()
{
    // Start well above the small numbers that travel in handle-typed values
    // (system colour brushes given as COLOR_ + 1, resource ids).
    static std::uintptr_t next = 0x10000;
    next += 4;
    return next;
}

}  // namespace gdi
