// Reads a VS_VERSIONINFO block back into its fixed part and a map from the
// path of each value ("StringFileInfo/040904B0/ProductName") to its bytes,
// following the layout rules alone, so that it checks what was written.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/resource_format/resource_bytes.h"

namespace rc_test {

struct VersionValue {
    WORD type = 0;  // 1 text, 0 binary
    WORD valueLength = 0;
    std::vector<BYTE> bytes;  // the value as stored
    std::string text() const  // a text value up to its NUL
    {
        std::u16string s;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
            if (c == 0) break;
            s += c;
        }
        return resource_format::Utf16ToUtf8(s);
    }
};

struct VersionTree {
    std::string rootKey;
    std::vector<DWORD> fixed;  // the 13 DWORDs of VS_FIXEDFILEINFO
    std::map<std::string, VersionValue> values;
};

namespace detail {
inline std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// One node at `at`; returns false when it does not fit in `end`.
inline bool ReadNode(const BYTE* base, std::size_t at, std::size_t end, const std::string& parent, VersionTree& out,
                     bool root)
{
    resource_format::ByteReader in(base + at, end - at);
    auto length = in.u16();
    auto valueLength = in.u16();
    auto type = in.u16();
    auto key = in.text();
    if (!in.ok() || !key || *length < in.offset() || *length > end - at) return false;
    const std::size_t nodeEnd = at + *length;
    std::size_t pos = Align4(at + in.offset());
    const std::string path = parent.empty() ? *key : parent + "/" + *key;
    const std::size_t valueBytes = *type == 1 ? *valueLength * 2u : *valueLength;
    if (pos + valueBytes > nodeEnd) return false;
    if (root) {
        out.rootKey = *key;
        for (std::size_t i = 0; i + 4 <= valueBytes; i += 4) {
            DWORD v;
            std::memcpy(&v, base + pos + i, 4);
            out.fixed.push_back(v);
        }
    } else if (valueBytes > 0 || *type == 0) {
        out.values[path] = VersionValue{*type, *valueLength, std::vector<BYTE>(base + pos, base + pos + valueBytes)};
    }
    pos = Align4(pos + valueBytes);
    while (pos < nodeEnd) {
        resource_format::ByteReader child(base + pos, nodeEnd - pos);
        auto childLength = child.u16();
        if (!childLength || *childLength == 0) return false;
        if (!ReadNode(base, pos, nodeEnd, root ? "" : path, out, false)) return false;
        pos = Align4(pos + *childLength);
    }
    return true;
}
}  // namespace detail

inline std::optional<VersionTree> ReadVersionTree(const void* data, std::size_t size)
{
    VersionTree tree;
    if (!data || !detail::ReadNode(static_cast<const BYTE*>(data), 0, size, "", tree, true)) return std::nullopt;
    return tree;
}

}  // namespace rc_test
