/*
 * Logs messages through the window system's hook and answers queries by scanning that log in
 * arrival order.
 */
#include "tests/support/message_spy.h"

#include "platform/user/platform.h"

MessageSpy::MessageSpy(std::initializer_list<HWND> windows) : windows_(windows)
{
    // The hook holds this, so it must not outlive the spy. An empty windows_ lets messages to
    // every window through.
    user::SetMessageHook([this](HWND h, UINT m, WPARAM wp, LPARAM lp) {
        if (windows_.empty() || windows_.count(h)) log_.push_back(SpiedMessage{h, m, wp, lp});
    });
}

MessageSpy::~MessageSpy() { user::SetMessageHook(nullptr); }

// On a spy made without windows this narrows the log from every window to this one.
void MessageSpy::watch(HWND hwnd) { windows_.insert(hwnd); }

std::vector<UINT> MessageSpy::messagesOf(HWND hwnd) const
{
    std::vector<UINT> out;
    for (const SpiedMessage& m : log_)
        if (m.hwnd == hwnd) out.push_back(m.message);
    return out;
}

int MessageSpy::count(HWND hwnd, UINT message) const
{
    int n = 0;
    for (const SpiedMessage& m : log_) n += m.hwnd == hwnd && m.message == message;
    return n;
}

std::optional<std::size_t> MessageSpy::find(HWND hwnd, UINT message, std::size_t from) const
{
    for (std::size_t i = from; i < log_.size(); ++i)
        if (log_[i].hwnd == hwnd && log_[i].message == message) return i;
    return std::nullopt;
}

bool MessageSpy::sawInOrder(const std::vector<std::pair<HWND, UINT>>& sequence) const
{
    std::size_t from = 0;
    for (const auto& [hwnd, message] : sequence) {
        auto at = find(hwnd, message, from);
        if (!at) return false;
        // Resumes one past the match, so a pair listed twice needs two records: a match at 4
        // starts the next search at 5.
        from = *at + 1;
    }
    return true;
}

bool MessageSpy::sawInOrder(HWND hwnd, const std::vector<UINT>& sequence) const
{
    std::vector<std::pair<HWND, UINT>> pairs;
    for (UINT m : sequence) pairs.emplace_back(hwnd, m);
    return sawInOrder(pairs);
}
