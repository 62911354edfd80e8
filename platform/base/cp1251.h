#pragma once
// Windows-1251, the single-byte code page of every text the program holds,
// shows and writes. The program keeps its text as std::string of these bytes;
// source files are UTF-8, so Russian literals pass through cp1251() once.

#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a Windows-1251 byte. Byte 0x98 has no character
// in the code page and maps to U+FFFD.
char32_t unicodeOf(unsigned char byte);

// The Windows-1251 byte of a Unicode character, or -1 when the code page
// lacks it.
int cp1251Of(char32_t ch);

// UTF-8 to Windows-1251; a character the code page lacks, or a malformed
// UTF-8 sequence, becomes "?".
std::string cp1251(std::string_view utf8);

// Windows-1251 to UTF-8.
std::string utf8(std::string_view cp1251Text);

} // namespace platform
