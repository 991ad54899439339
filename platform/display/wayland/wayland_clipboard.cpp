#include "platform/display/wayland/wayland_clipboard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/display/deadline.h"
#include "platform/text/utf8.h"

namespace wayland {
namespace {

// The text types, best first; STRING is Latin-1, the rest UTF-8.
constexpr const char* kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "TEXT", "STRING"};
constexpr char kLatin1Type[] = "STRING";
constexpr std::size_t kPipeStep = 64 * 1024;

// A reader that closed its end makes a write fail with EPIPE, not end the
// program: SIGPIPE is held back for the write, and one it raised is taken.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size)
{
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const ssize_t n = write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

}  // namespace

Clipboard::Clipboard(wl_display*, const Interfaces& interfaces) : manager_(interfaces.dataDevices)
{
    if (!manager_ || !interfaces.seat) return;
    device_ = wl_data_device_manager_get_data_device(manager_, interfaces.seat);
    static const wl_data_device_listener kDevice{DataOffer,
                                                 Enter,
                                                 Leave,
                                                 [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
                                                 [](void*, wl_data_device*) {},
                                                 Selection};
    wl_data_device_add_listener(device_, &kDevice, this);
}

Clipboard::~Clipboard()
{
    for (const Outgoing& o : outgoing_) close(o.fd);
    dropSource();
    for (auto& [offer, types] : offers_) wl_data_offer_destroy(offer);
    if (device_) {
        if (wl_data_device_get_version(device_) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION)
            wl_data_device_release(device_);
        else wl_data_device_destroy(device_);
    }
}

// ---- as destination -------------------------------------------------------------------------------
void Clipboard::DataOffer(void* data, wl_data_device*, wl_data_offer* offer)
{
    static const wl_data_offer_listener kOffer{Offer, [](void*, wl_data_offer*, std::uint32_t) {},
                                               [](void*, wl_data_offer*, std::uint32_t) {}};
    static_cast<Clipboard*>(data)->offers_[offer];
    wl_data_offer_add_listener(offer, &kOffer, data);
}

void Clipboard::Offer(void* data, wl_data_offer* offer, const char* mime)
{
    auto& types = static_cast<Clipboard*>(data)->offers_[offer];
    // A client that offers thousands of types wants nothing of us.
    if (mime && types.size() < 64) types.emplace_back(mime);
}

void Clipboard::dropOffer(wl_data_offer* offer)
{
    if (!offer) return;
    offers_.erase(offer);
    wl_data_offer_destroy(offer);
}

void Clipboard::Selection(void* data, wl_data_device*, wl_data_offer* offer)
{
    auto* self = static_cast<Clipboard*>(data);
    if (self->selection_ != offer) self->dropOffer(self->selection_);
    self->selection_ = offer;
}

// We take no drops: what is dragged over us is forgotten when it leaves.
void Clipboard::Enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t,
                      wl_data_offer* offer)
{
    auto* self = static_cast<Clipboard*>(data);
    self->dropOffer(self->dragged_);
    self->dragged_ = offer;
}

void Clipboard::Leave(void* data, wl_data_device*)
{
    auto* self = static_cast<Clipboard*>(data);
    self->dropOffer(self->dragged_);
    self->dragged_ = nullptr;
}

std::string Clipboard::text(const std::function<bool(int ms)>& pump)
{
    if (source_ || !device_) return own_ ? *own_ : std::string();
    if (!selection_) return {};
    const std::vector<std::string>& types = offers_[selection_];
    for (const char* wanted : kTextTypes)
        if (std::find(types.begin(), types.end(), wanted) != types.end()) {
            std::string got = readOffer(selection_, wanted, pump);
            return std::strcmp(wanted, kLatin1Type) == 0 ? text::Latin1ToUtf8(got) : got;
        }
    return {};
}

// The owner writes into a pipe and closes it when done: all of it, in time, or nothing.
std::string Clipboard::readOffer(wl_data_offer* offer, const std::string& mime, const std::function<bool(int ms)>& pump)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return {};
    wl_data_offer_receive(offer, mime.c_str(), fds[1]);
    close(fds[1]);
    constexpr int kSliceMs = 20;  // the display's events are served between slices
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
    auto stepDeadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    std::string got;
    bool complete = false;
    while (!complete) {
        if (pump(0)) break;  // Escape: the user stops waiting; sends what we asked
        if (display::MsLeft(deadline) == 0 || display::MsLeft(stepDeadline) == 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, std::min({kSliceMs, display::MsLeft(deadline), display::MsLeft(stepDeadline)})) <= 0) continue;
        char buf[kPipeStep];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n == 0) complete = true;
        else if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        else if (n > 0) {
            got.append(buf, static_cast<std::size_t>(n));
            if (got.size() > kMaxTextBytes) break;
            stepDeadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
        }
    }
    close(fds[0]);
    return complete ? got : std::string();
}

// ---- as source ------------------------------------------------------------------------------------
void Clipboard::setText(const std::string& text, std::uint32_t serial)
{
    own_ = std::make_shared<const std::string>(text);
    if (!device_) return;
    // Again for the same press (emptied, then filled): the source we offered
    // serves the new text, as a compositor refuses a selection no newer than its own.
    if (source_ && serial == sourceSerial_) return;
    dropSource();
    sourceSerial_ = serial;
    source_ = wl_data_device_manager_create_data_source(manager_);
    static const wl_data_source_listener kSource{[](void*, wl_data_source*, const char*) {},
                                                 Send,
                                                 Cancelled,
                                                 [](void*, wl_data_source*) {},
                                                 [](void*, wl_data_source*) {},
                                                 [](void*, wl_data_source*, std::uint32_t) {}};
    wl_data_source_add_listener(source_, &kSource, this);
    // What we hold is UTF-8; we do not offer Latin-1, which would lose characters.
    for (const char* type : kTextTypes)
        if (std::strcmp(type, kLatin1Type) != 0) wl_data_source_offer(source_, type);
    wl_data_device_set_selection(device_, source_, serial);
}

void Clipboard::dropSource()
{
    if (source_) wl_data_source_destroy(source_);
    source_ = nullptr;
}

void Clipboard::Send(void* data, wl_data_source* source, const char*, std::int32_t fd)
{
    auto* self = static_cast<Clipboard*>(data);
    if (source != self->source_ || !self->own_ || self->outgoing_.size() >= kMaxOutgoing) {
        close(fd);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    self->outgoing_.push_back(Outgoing{fd, self->own_, 0, Clock::now() + std::chrono::milliseconds(kTimeoutMs)});
}

// Another client took the clipboard.
void Clipboard::Cancelled(void* data, wl_data_source* source)
{
    auto* self = static_cast<Clipboard*>(data);
    if (source == self->source_) self->source_ = nullptr;
    wl_data_source_destroy(source);
}

void Clipboard::writeSome(Outgoing& o)
{
    while (o.sent < o.data->size()) {
        const std::size_t step = std::min(kPipeStep, o.data->size() - o.sent);
        const ssize_t n = WriteWithoutSigpipe(o.fd, o.data->data() + o.sent, step);
        if (n > 0) {
            o.sent += static_cast<std::size_t>(n);
            o.deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        o.sent = o.data->size();  // the reader went: nothing more to send
    }
}

void Clipboard::addWaits(std::vector<pollfd>& fds, int& timeoutMs)
{
    for (const Outgoing& o : outgoing_) {
        fds.push_back(pollfd{o.fd, POLLOUT, 0});
        const int left = display::MsLeft(o.deadline) + 1;
        timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
    }
}

void Clipboard::serve(std::span<const pollfd> fds)
{
    // The descriptors are ours as addWaits appended them; a transfer that
    // came since (a send during the dispatch) is written to at the next wait.
    for (std::size_t i = 0; i < outgoing_.size(); ++i)
        if (i < fds.size() && fds[i].fd == outgoing_[i].fd && fds[i].revents) writeSome(outgoing_[i]);
    std::erase_if(outgoing_, [](const Outgoing& o) {
        const bool done = o.sent >= o.data->size() || Clock::now() >= o.deadline;
        if (done) close(o.fd);
        return done;
    });
}

}  // namespace wayland
