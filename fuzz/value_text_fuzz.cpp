// Runs the colour reader and the choice splitter on arbitrary bytes: neither
// may fail, and each result must keep the shape its rule promises.
#include "inspector/choice_list.h"
#include "inspector/color_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text(std::string_view(reinterpret_cast<const char*>(data), size));

    Require(ReadColorText(text) <= 0xFFFFFF);

    // The pieces joined with a bar after each give back the text up to and
    // including its last bar.
    CString joined;
    for (const CString& piece : SplitChoiceList(text)) {
        Require(piece.Find('|') == -1);
        joined += piece;
        joined += '|';
    }
    Require(joined == text.Left(text.ReverseFind('|') + 1));
    return 0;
}
