#pragma once

// Windows-1251 <-> UTF-8, the one codec between the files' and the wire's
// single-byte text and what a person sees and types. Every byte has a
// character (0x98 maps to U+0098), so bytes survive a round trip exactly;
// a character outside the code page becomes "?".

#include <string>
#include <string_view>

namespace rovan {

std::string Cp1251ToUtf8(std::string_view bytes);
std::string Utf8ToCp1251(std::string_view text);

}  // namespace rovan
