/*
 * Loads the keys module on a thread and signals its end through an eventfd that the display can
 * poll; the result fields have no lock, so the join in take() is what makes them readable.
 */
#include "platform/display/x11/x11_keys_loader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/module/program_module.h"

namespace display::x11 {

KeysLoading::KeysLoading() : done_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    thread_ = std::thread([this] {
        calls_ = modules::Load<KeysCalls>(MQ_X11_KEYS_MODULE, &whyNot_);
        if (done_ >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = write(done_, &one, sizeof one);
        }
    });
}

KeysLoading::~KeysLoading()
{
    if (thread_.joinable()) thread_.join();
    if (done_ >= 0) close(done_);
}

bool KeysLoading::done() const
{
    if (done_ < 0) return true;
    // A timeout of 0 asks without waiting, and polling leaves the counter unread, so done() does
    // not use up the signal.
    pollfd fd{done_, POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
}

const KeysCalls* KeysLoading::take(std::string* whyNot)
{
    if (thread_.joinable()) thread_.join();
    if (!calls_ && whyNot) *whyNot = whyNot_.empty() ? MQ_X11_KEYS_MODULE " is missing or broken" : whyNot_;
    return calls_;
}

}  // namespace display::x11
