#include "platform/resource_format/resource_text.h"

#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"

namespace resource_format {

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = text::NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = text::kReplacementCharacter;
        }
        out += text::EncodeUtf8(cp);
    }
    return out;
}

char32_t FoldMnemonic(char32_t ch)
{
    return ch < 0x80 ? static_cast<char32_t>(text::AsciiLower(static_cast<char>(ch))) : ch;
}

char32_t MnemonicOf(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        return FoldMnemonic(text::NextCodePoint(text, next));
    }
    return 0;
}

}  // namespace resource_format
