// Little-endian reading and writing of the binary resource layouts (dialog
// templates, icon directories, version blocks), with their DWORD alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_format/resource_text.h"

namespace resource_format {

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // A NUL-ended UTF-16 text.
    void text(std::string_view utf8)
    {
        for (char16_t c : Utf8ToUtf16(utf8)) u16(c);
        u16(0);
    }
    void raw(const std::vector<std::uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void alignTo4()
    {
        while (bytes_.size() % 4 != 0) u8(0);
    }
    // Overwrites a WORD written earlier (a length known only later).
    void patch16(std::size_t at, std::uint16_t v)
    {
        bytes_[at] = static_cast<std::uint8_t>(v);
        bytes_[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads within [data, data + size); every read past the end fails (nullopt)
// and leaves the reader failed, so a truncated layout can never be overrun.
class ByteReader {
public:
    ByteReader(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

    bool ok() const { return ok_; }
    std::size_t offset() const { return pos_; }
    std::optional<std::uint16_t> u16()
    {
        if (!need(2)) return std::nullopt;
        const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::optional<std::uint8_t> u8()
    {
        if (!need(1)) return std::nullopt;
        return data_[pos_++];
    }
    std::optional<std::uint32_t> u32()
    {
        auto lo = u16();
        auto hi = u16();
        if (!lo || !hi) return std::nullopt;
        return static_cast<std::uint32_t>(*lo | (static_cast<std::uint32_t>(*hi) << 16));
    }
    // A NUL-ended UTF-16 text, returned as UTF-8.
    std::optional<std::string> text()
    {
        std::u16string s;
        for (;;) {
            auto c = u16();
            if (!c) return std::nullopt;
            if (*c == 0) return Utf16ToUtf8(s);
            s += static_cast<char16_t>(*c);
        }
    }
    void alignTo4()
    {
        const std::size_t aligned = (pos_ + 3) & ~std::size_t{3};
        if (aligned > size_) ok_ = false;
        pos_ = aligned < size_ ? aligned : size_;
    }

private:
    bool need(std::size_t n)
    {
        if (!ok_ || size_ - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace resource_format
