// Texts inside resources are UTF-16, as in the original binary layouts; the
// rest of the platform speaks UTF-8. These convert between the two.
#pragma once

#include <string>
#include <string_view>

namespace resource_format {

// Invalid UTF-8 bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Mnemonics match without regard to the case of ASCII letters.
char32_t FoldMnemonic(char32_t ch);
// The character after a single '&' in a control's or a menu item's text,
// folded; 0 when none ("&&" shows an ampersand).
char32_t MnemonicOf(std::string_view text);

}  // namespace resource_format
