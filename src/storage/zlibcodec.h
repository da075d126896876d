#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace tidalog {

// The zlib stream format (two-byte header, Adler-32 trailer) at the default compression level.
std::string Deflate(std::string_view bytes);

// Inflates one zlib stream read from in, handing the output to sink in pieces. Stops at the
// end of the stream (bytes after it are not read). Throws ELineFileError with zlib's own text for
// damaged data, "unexpected end of compressed data" for a truncated stream, and a message naming
// the limit once the output would exceed maxOutput bytes, so a small hostile file cannot make
// the reader allocate without bound.
void Inflate(std::istream& in, std::size_t maxOutput, const std::function<void(std::string_view)>& sink);

}  // namespace tidalog
