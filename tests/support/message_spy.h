// Records the messages windows receive, through the window system's message
// hook (one spy at a time: a new one replaces the hook of the last).
#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/winapi.h"

struct SpiedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageSpy {
public:
    // Watches the given windows; none given: every window.
    explicit MessageSpy(std::initializer_list<HWND> windows = {});
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    void watch(HWND hwnd);
    void clear() { log_.clear(); }

    const std::vector<SpiedMessage>& messages() const { return log_; }
    std::vector<UINT> messagesOf(HWND hwnd) const;
    int count(HWND hwnd, UINT message) const;
    // The first record of `message` to `hwnd` at or after `from`.
    std::optional<std::size_t> find(HWND hwnd, UINT message, std::size_t from = 0) const;
    // True when the (window, message) pairs were received in this order
    // (other messages may come between them).
    bool sawInOrder(const std::vector<std::pair<HWND, UINT>>& sequence) const;
    bool sawInOrder(HWND hwnd, const std::vector<UINT>& sequence) const;

private:
    std::set<HWND> windows_;
    std::vector<SpiedMessage> log_;
};
