#include "platform/display/x11/x11_clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/display/deadline.h"
#include "platform/display/x11/x11_reply.h"
#include "platform/text/utf8.h"

namespace display::x11 {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kStep{Clipboard::kTimeoutMs};

// The property's whole value, deleted once read; its type in *type.
std::string TakeProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t* type)
{
    std::string value;
    *type = XCB_ATOM_NONE;
    std::uint32_t offset = 0;  // in 32-bit units
    for (;;) {
        const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, offset, 1u << 20), nullptr));
        if (!r) break;
        *type = r->type;
        const int len = xcb_get_property_value_length(r.get());
        value.append(static_cast<const char*>(xcb_get_property_value(r.get())),
                     static_cast<std::size_t>(std::max(0, len)));
        const std::uint32_t after = r->bytes_after;
        if (after == 0 || len <= 0 || value.size() > Clipboard::kMaxTextBytes)
            break;  // all of it, or more than is ever taken
        offset += static_cast<std::uint32_t>(len) / 4;
    }
    xcb_delete_property(c, w, property);
    return value;
}

}  // namespace

Clipboard::Clipboard(xcb_connection_t* c, const Atoms& atoms, xcb_window_t window)
        : c_(c), atoms_(atoms), window_(window)
{
    // Larger texts go in INCR steps of this size.
    chunk_ = std::min<std::size_t>(256 * 1024, static_cast<std::size_t>(xcb_get_maximum_request_length(c)) * 4 - 64);
}

void Clipboard::setText(std::string text, xcb_timestamp_t time)
{
    text_ = std::make_shared<const std::string>(std::move(text));
    latin1_.reset();
    owned_ = true;
    xcb_set_selection_owner(c_, window_, atoms_.CLIPBOARD, time);
}

std::string Clipboard::text(xcb_timestamp_t time, const NextEvent& next, const Dispatch& dispatch)
{
    if (owned_) return *text_;
    // One deadline for the whole paste: an owner that sends its pieces slowly
    // cannot hold the dialog longer by sending them just in time.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
    if (std::optional<std::string> s = request(atoms_.UTF8_STRING, time, deadline, next, dispatch)) return *s;
    // An owner without UTF8_STRING may still have Latin-1.
    return text::Latin1ToUtf8(request(XCB_ATOM_STRING, time, deadline, next, dispatch).value_or(std::string()));
}

std::optional<std::string> Clipboard::request(xcb_atom_t target, xcb_timestamp_t time, Clock::time_point deadline,
                                              const NextEvent& next, const Dispatch& dispatch)
{
    xcb_delete_property(c_, window_, atoms_.MQ_SELECTION);
    xcb_convert_selection(c_, window_, atoms_.CLIPBOARD, target, atoms_.MQ_SELECTION, time);
    auto quiet = Clock::now() + kStep;  // when the owner has said nothing for too long
    bool incr = false;
    std::string data;
    for (;;) {
        Reply<xcb_generic_event_t> e(next(MsLeft(std::min(quiet, deadline))));
        if (!e) return std::string();  // the owner went quiet, or took too long
        const std::uint8_t type = e->response_type & 0x7F;
        if (!incr && type == XCB_SELECTION_NOTIFY) {
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e.get());
            if (n->requestor == window_ && n->selection == atoms_.CLIPBOARD) {
                const xcb_atom_t property = n->property;
                if (property == XCB_ATOM_NONE) return std::nullopt;  // no such target, or no owner
                xcb_atom_t got = XCB_ATOM_NONE;
                data = TakeProperty(c_, window_, atoms_.MQ_SELECTION, &got);
                if (got != atoms_.INCR) {
                    if (got != target) return std::nullopt;  // bytes of another type are no text of ours
                    return data.size() <= kMaxTextBytes ? data : std::string();
                }
                incr = true;  // deleting the property asked for the first piece
                data.clear();
                quiet = Clock::now() + kStep;
                continue;
            }
        }
        if (incr && type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
            if (p->window == window_ && p->atom == atoms_.MQ_SELECTION) {
                const bool newValue = p->state == XCB_PROPERTY_NEW_VALUE;
                if (!newValue) continue;  // our own deletion
                xcb_atom_t got = XCB_ATOM_NONE;
                const std::string piece = TakeProperty(c_, window_, atoms_.MQ_SELECTION, &got);
                if (got == XCB_ATOM_NONE) continue;  // a late notice of a piece taken already: no end of the text
                if (got != target || data.size() + piece.size() > kMaxTextBytes)
                    return std::string();  // given up: nothing of it is taken
                if (piece.empty()) return data;
                data += piece;
                quiet = Clock::now() + kStep;
                continue;
            }
        }
        if (dispatch(e.release())) return std::string();  // the user gave up waiting
    }
}

bool Clipboard::handle(const xcb_generic_event_t* e)
{
    if (!outgoing_.empty()) endStaleTransfers();
    switch (e->response_type & 0x7F) {
    case XCB_SELECTION_CLEAR: {
        const auto* c = reinterpret_cast<const xcb_selection_clear_event_t*>(e);
        if (c->selection != atoms_.CLIPBOARD) return false;
        owned_ = false;
        text_.reset();
        latin1_.reset();
        return true;
    }
    case XCB_SELECTION_REQUEST: answer(*reinterpret_cast<const xcb_selection_request_event_t*>(e)); return true;
    case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->state != XCB_PROPERTY_DELETE) return false;
        for (std::size_t i = 0; i < outgoing_.size(); ++i) {
            Outgoing& o = outgoing_[i];
            if (o.requestor != p->window || o.property != p->atom) continue;
            if (o.sent > o.data->size())  // the empty piece was taken: done
                outgoing_.erase(outgoing_.begin() + static_cast<std::ptrdiff_t>(i));
            else sendNextChunk(o);
            return true;
        }
        return false;
    }
    case XCB_DESTROY_NOTIFY: {
        // A requestor that went away takes no more pieces. Not ours alone: the window may be the program's.
        const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
        std::erase_if(outgoing_, [&](const Outgoing& o) { return o.requestor == d->window; });
        return false;
    }
    default: return false;
    }
}

// Every event comes here first, so a requestor that stopped taking pieces is
// let go at the latest with the next event after its time is up.
void Clipboard::endStaleTransfers()
{
    const Clock::time_point now = Clock::now();
    std::erase_if(outgoing_, [&](const Outgoing& o) { return o.deadline < now; });
}

void Clipboard::answer(const xcb_selection_request_event_t& r)
{
    xcb_selection_notify_event_t n{};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = r.time;
    n.requestor = r.requestor;
    n.selection = r.selection;
    n.target = r.target;
    // An old requestor names no property: the target serves as one.
    const xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
    const bool ok =
        r.selection == atoms_.CLIPBOARD && owned_ && r.owner == window_ && putTarget(r.requestor, property, r.target);
    n.property = ok ? property : xcb_atom_t{XCB_ATOM_NONE};
    xcb_send_event(c_, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
}

bool Clipboard::putTarget(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target)
{
    if (target == atoms_.TARGETS) {
        const xcb_atom_t targets[] = {atoms_.TARGETS, atoms_.UTF8_STRING, XCB_ATOM_STRING, atoms_.TEXT};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32, 4, targets);
        return true;
    }
    xcb_atom_t type = XCB_ATOM_NONE;
    Text data;
    if (target == atoms_.UTF8_STRING || target == atoms_.TEXT) {
        type = atoms_.UTF8_STRING;  // TEXT lets the owner choose
        data = text_;
    } else if (target == XCB_ATOM_STRING) {
        type = XCB_ATOM_STRING;
        if (!latin1_) latin1_ = std::make_shared<const std::string>(text::Utf8ToLatin1(*text_));
        data = latin1_;
    } else {
        return false;
    }
    if (data->size() <= chunk_) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                            static_cast<std::uint32_t>(data->size()), data->data());
        return true;
    }
    // Too large for one request: INCR, one piece each time the requestor
    // deletes the property, an empty one at the end.
    std::erase_if(outgoing_, [&](const Outgoing& o) { return o.requestor == requestor && o.property == property; });
    endStaleTransfers();
    if (outgoing_.size() >= kMaxOutgoing) return false;  // refused: it may ask again once one has ended
    // Its deletions ask for the pieces; its destruction ends the transfer. What
    // we asked of the window before stays asked: it may be the root, or ours.
    const Reply<xcb_get_window_attributes_reply_t> was(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, requestor), nullptr));
    if (!was) return false;  // no such window
    const std::uint32_t mask = was->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, requestor, XCB_CW_EVENT_MASK, &mask);
    const std::uint32_t size = static_cast<std::uint32_t>(data->size());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, atoms_.INCR, 32, 1, &size);
    outgoing_.push_back(Outgoing{requestor, property, type, std::move(data), Clock::now() + kStep, 0});
    return true;
}

void Clipboard::sendNextChunk(Outgoing& o)
{
    const std::string& data = *o.data;
    const std::size_t n = std::min(chunk_, data.size() - std::min(o.sent, data.size()));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, o.requestor, o.property, o.type, 8, static_cast<std::uint32_t>(n),
                        data.data() + std::min(o.sent, data.size()));
    o.sent += n == 0 ? 1 : n;  // past the end once the empty piece went
    o.deadline = Clock::now() + kStep;
}

}  // namespace display::x11
