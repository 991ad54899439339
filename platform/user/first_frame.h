// Work that can wait until the program has shown its first frame (saving
// what this run learnt for the next): it runs once the message loop is about
// to wait for input after a window's pixels have reached the desktop, so that
// none of it comes before what the user waits to see.
#pragma once

#include <functional>

namespace display {
class Display;
}

namespace user {

// Runs `task` once, at the first wait for input with a frame out (at the
// next one when the first frame is out already).
void AfterFirstFrame(std::function<void()> task);

// The message loop, about to wait for input after presenting: runs the tasks
// once a shown window's pixels are on the desktop, after sending them on.
void RunFirstFrameTasks(display::Display& display);

void ResetFirstFrame();

}  // namespace user
