// Handles of the drawing layer: each is a number that is never reused, so a
// handle kept after its object went away finds nothing instead of a stranger.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gdi {

std::uintptr_t NextHandleValue();

template <class T>
class HandleTable {
public:
    void* add(std::shared_ptr<T> object)
    {
        const std::uintptr_t value = NextHandleValue();
        items_.emplace(value, std::move(object));
        return reinterpret_cast<void*>(value);
    }
    std::shared_ptr<T> find(const void* handle) const
    {
        auto it = items_.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == items_.end() ? nullptr : it->second;
    }
    bool remove(const void* handle) { return items_.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0; }

private:
    std::unordered_map<std::uintptr_t, std::shared_ptr<T>> items_;
};

}  // namespace gdi
