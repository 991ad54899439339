// The keys module (x11_keys.h), loaded on a thread of its own so that the
// display never waits for its libraries to map. The display begins it once
// its first frame is shown, when no other loading of the start shares the
// loader's lock with it.
#pragma once

#include <string>
#include <thread>

#include "platform/display/x11/x11_keys.h"

namespace display::x11 {

class KeysLoading {
public:
    KeysLoading();  // begins it
    ~KeysLoading();
    KeysLoading(const KeysLoading&) = delete;
    KeysLoading& operator=(const KeysLoading&) = delete;

    // Readable once the thread is done: for the display's poll(). -1 when
    // none could be made; done() then says yes, and take() waits.
    int doneFd() const { return done_; }
    bool done() const;
    // The module's calls, having waited for the thread; null when the module
    // cannot be loaded, and `whyNot` says why.
    const KeysCalls* take(std::string* whyNot);

private:
    int done_ = -1;  // an eventfd
    // Written by the thread, read only after it is joined.
    const KeysCalls* calls_ = nullptr;
    std::string whyNot_;
    std::thread thread_;
};

}  // namespace display::x11
