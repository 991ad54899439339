// The CLIPBOARD selection, as its owner and as a requestor: TARGETS,
// UTF8_STRING, STRING and TEXT, with INCR both ways for large texts. An
// owner that does not answer in time, answers with another type than asked,
// or sends more than kMaxTextBytes gives an empty clipboard, never a hang
// and never a part of its text. At most kMaxOutgoing INCR transfers to
// requestors run at once, sharing our one copy of the text, each ended when
// its requestor takes no piece for kTimeoutMs or its window goes.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/x11/x11_atoms.h"

namespace display::x11 {

class Clipboard {
public:
    // Sends what was asked so far, then waits up to timeoutMs for the next
    // event from the server; nullptr when none came. The caller frees it.
    using NextEvent = std::function<xcb_generic_event_t*(int timeoutMs)>;
    // Handles, and frees, an event the clipboard does not want (the rest of
    // the program's); true when the user asked to stop waiting (Escape).
    using Dispatch = std::function<bool(xcb_generic_event_t*)>;

    // `window` is ours: it owns the selection and receives what we ask for.
    Clipboard(xcb_connection_t* c, const Atoms& atoms, xcb_window_t window);

    void setText(std::string text, xcb_timestamp_t time);
    // Ours, or the owner's, waited for kDeadlineMs at most (or until `dispatch` says stop).
    std::string text(xcb_timestamp_t time, const NextEvent& next, const Dispatch& dispatch);

    // Selection requests, clears and the property changes of transfers: true
    // when `e` was one of those. A requestor's destruction is seen, not taken.
    bool handle(const xcb_generic_event_t* e);

    static constexpr int kTimeoutMs = 1500;         // the longest a peer may keep us waiting for a step
    static constexpr int kDeadlineMs = 5000;        // the longest a whole paste may take, however busy the owner
    static constexpr std::size_t kMaxOutgoing = 8;  // INCR transfers to requestors at once
    static constexpr std::size_t kMaxTextBytes = 16u << 20;  // the largest text taken from another owner

private:
    using Clock = std::chrono::steady_clock;
    using Text = std::shared_ptr<const std::string>;
    struct Outgoing {  // an INCR transfer to a requestor
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        Text data;
        Clock::time_point deadline;  // for the requestor to take the next piece
        std::size_t sent = 0;
    };
    void answer(const xcb_selection_request_event_t& r);
    bool putTarget(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
    void sendNextChunk(Outgoing& o);
    // The owner's text as `target`; nullopt when it gave none of that type
    // (another may serve), empty when it was given up or cancelled.
    std::optional<std::string> request(xcb_atom_t target, xcb_timestamp_t time, Clock::time_point deadline,
                                       const NextEvent& next, const Dispatch& dispatch);
    void endStaleTransfers();

    xcb_connection_t* c_;
    const Atoms& atoms_;
    xcb_window_t window_;
    bool owned_ = false;
    Text text_;          // UTF-8
    Text latin1_;        // the same as STRING, made when first asked for
    std::size_t chunk_;  // the largest property we write in one request
    std::vector<Outgoing> outgoing_;
};

}  // namespace display::x11
