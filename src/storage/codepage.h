#pragma once

#include <string>
#include <string_view>

namespace tidalog {

// Text encoding of line files on disk.
//
// Files are written in UTF-8, so every character a user can type survives a save. The scrambling
// turns a byte b into 256 - b, so the bytes 0xF3 and 0xF6 would become CR and LF and split the line
// on reading. UTF-8 never uses 0xF6, and uses 0xF3 only as the lead byte of the code points
// U+C0000 to U+FFFFF; those are written as a pair of three-byte surrogate sequences instead
// (ED A0..BF 80..BF), which the reader joins again.
//
// Older files were written in Windows-1252, where "ó" and "ö" are exactly those two bytes. A text
// that is valid UTF-8 as a whole (surrogate pairs included) is read as UTF-8, any other text as
// Windows-1252, so those files keep reading correctly.

// True when every byte is below 0x80: such text is the same in every encoding here.
bool IsAscii(std::string_view text);

// The disk bytes of a UTF-8 line. Bytes that are not valid UTF-8 become U+FFFD.
std::string ToDiskText(std::string_view utf8);

// True when text is UTF-8 as ToDiskText writes it: no overlong forms, nothing above U+10FFFF,
// surrogates only as a high one directly followed by a low one.
bool IsDiskUtf8(std::string_view text);

// The UTF-8 form of disk text that passed IsDiskUtf8 (surrogate pairs joined).
std::string FromDiskUtf8(std::string_view text);

// The UTF-8 form of Windows-1252 text. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number, as Windows itself does.
std::string FromWindows1252(std::string_view text);

}  // namespace tidalog
