#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tidalog {

// How much a decoded line file may hold. Real projects stay far below; the limits keep a small
// hostile file (a decompression bomb) from exhausting memory. The text limit applies both to the
// decompressed bytes and to the lines once converted to UTF-8.
struct TLineFileLimits {
  std::size_t MaxTextBytes = std::size_t{512} << 20;  // 512 MiB
  std::size_t MaxLines = std::size_t{16} << 20;       // 16 Mi lines (the bookkeeping of a line costs ~32 bytes)
};

// Scrambles or unscrambles one line of disk bytes in place: the bytes are reversed and every byte
// b becomes (256 - b) mod 256. The operation is its own inverse. "abc" becomes 0x9D 0x9E 0x9F.
void ScrambleLine(std::string& bytes);

// The bytes of a line file before compression: every line in the disk encoding (see codepage.h),
// the content tag stamped into the first "HCS" key (or appended as a last line "HCS=" + tag), every
// line scrambled and followed by CR LF. Throws ELineFileError for a line holding a NUL character,
// which the format cannot store.
std::string ScrambledText(const std::vector<std::string>& lines);

// The whole file: ScrambledText compressed with zlib.
std::string EncodeLineFile(const std::vector<std::string>& lines);

// Decompresses one zlib stream from in, splits it into lines at CR, LF or CR LF, unscrambles every
// line and converts it to UTF-8. No bytes give no lines. Throws ELineFileError for damaged or
// truncated data, a NUL character, or content beyond limits.
std::vector<std::string> DecodeLineFile(std::istream& in, const TLineFileLimits& limits = {});

}  // namespace tidalog
