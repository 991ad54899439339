// Runs the checked printf engine on arbitrary formats with a fixed set of
// arguments of every kind: whatever the format, it must neither read nor
// write out of bounds, and a refusal must leave the text as it was.
#include "platform/text/checked_format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

// Widths and precisions of five or more digits only spend memory.
bool HasLongNumber(const std::string& text)
{
    std::size_t run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 4) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string format(reinterpret_cast<const char*>(data), size);  // ends at the first null, as C text does
    if (HasLongNumber(format)) return 0;
    const std::string_view view("view \xE2\x82\xAC text");
    const std::string standard(200, 's');
    std::string s("before");
    if (!text::format::Format(s, format.c_str(), 42, -7LL, 3.5, "c text", view, standard, 'c', 65535u,
                              static_cast<const char*>(nullptr)))
        Require(s == "before");
    return 0;
}
