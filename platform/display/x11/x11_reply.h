// What xcb hands over (replies, events, errors) is the caller's to free.
#pragma once

#include <cstdlib>
#include <memory>

namespace display::x11 {

struct FreeWithFree {
    void operator()(void* p) const { std::free(p); }
};

// Owns one reply, event or error of xcb; empty when none came.
template <class T> using Reply = std::unique_ptr<T, FreeWithFree>;

}  // namespace display::x11
