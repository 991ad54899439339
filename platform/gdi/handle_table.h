// Handles of the drawing layer: each is a number that is never reused, so a
// handle kept after its object went away finds nothing instead of a stranger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gdi {

std::uintptr_t NextHandleValue();

// Handles alive in every table, less those made to live for the program
// (stock objects): what a leak check compares.
std::size_t LiveHandleCount();
void CountLiveHandles(std::ptrdiff_t change);

template <class T> class HandleTable {
public:
    void* add(std::shared_ptr<T> object, bool lifelong = false)
    {
        const std::uintptr_t value = NextHandleValue();
        items_.emplace(value, std::move(object));
        if (!lifelong) CountLiveHandles(1);
        return reinterpret_cast<void*>(value);
    }
    std::shared_ptr<T> find(const void* handle) const
    {
        auto it = items_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == items_.end() ? nullptr : it->second;
    }
    // A lifelong handle must never be removed.
    bool remove(const void* handle)
    {
        if (items_.erase(reinterpret_cast<std::uintptr_t>(handle)) == 0) return false;
        CountLiveHandles(-1);
        return true;
    }

private:
    std::unordered_map<std::uintptr_t, std::shared_ptr<T>> items_;
};

}  // namespace gdi
