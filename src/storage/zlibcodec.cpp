#include "storage/zlibcodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "storage/linefileerror.h"

namespace tidalog {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string ZlibMessage(const z_stream& zs, int code) {
  return zs.msg != nullptr ? std::string(zs.msg) : std::string(zError(code));
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

// Deflate never needs more than 5 bytes per 16 KiB stored block plus header and trailer, so more
// input than this for maxOutput bytes of output is padding (for example endless empty blocks).
std::size_t MaxInputFor(std::size_t maxOutput) { return maxOutput + maxOutput / 64 + kChunk; }

}  // namespace

std::string Deflate(std::string_view bytes) {
  z_stream zs{};
  if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) throw ELineFileError("cannot start compression");
  const std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&zs, deflateEnd);
  std::string out;
  out.resize(deflateBound(&zs, static_cast<uLong>(bytes.size())));
  std::size_t done = 0;
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  // avail_in and avail_out are 32-bit, so feed large inputs in slices.
  constexpr std::size_t kSlice = std::numeric_limits<uInt>::max() / 2;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    const std::size_t inSlice = std::min(kSlice, bytes.size() - done);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + done));
    zs.avail_in = static_cast<uInt>(inSlice);
    zs.avail_out = static_cast<uInt>(std::min(kSlice, out.size() - zs.total_out));
    const int flush = done + inSlice == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    rc = deflate(&zs, flush);
    if (rc == Z_STREAM_ERROR || rc == Z_BUF_ERROR) throw ELineFileError("compression failed: " + ZlibMessage(zs, rc));
    done += inSlice - zs.avail_in;
  }
  out.resize(zs.total_out);
  return out;
}

void Inflate(std::istream& in, std::size_t maxOutput, const std::function<void(std::string_view)>& sink) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw ELineFileError("cannot start decompression");
  const std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&zs, inflateEnd);
  std::array<char, kChunk> input{};
  std::array<char, kChunk> output{};
  std::size_t produced = 0;
  const std::size_t maxInput = MaxInputFor(maxOutput);
  for (;;) {
    if (zs.avail_in == 0) {
      if (zs.total_in > maxInput) {
        throw ELineFileError("compressed data is larger than the limit of " + SizeText(maxInput));
      }
      in.read(input.data(), static_cast<std::streamsize>(input.size()));
      zs.next_in = reinterpret_cast<Bytef*>(input.data());
      zs.avail_in = static_cast<uInt>(in.gcount());
      if (in.bad()) throw ELineFileError("cannot read the compressed data");
      if (zs.avail_in == 0) throw ELineFileError("unexpected end of compressed data");
    }
    zs.next_out = reinterpret_cast<Bytef*>(output.data());
    zs.avail_out = static_cast<uInt>(output.size());
    const int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) throw ELineFileError(ZlibMessage(zs, rc));
    const std::size_t got = output.size() - zs.avail_out;
    produced += got;
    if (produced > maxOutput) {
      throw ELineFileError("decompressed content is larger than the limit of " + SizeText(maxOutput));
    }
    if (got > 0) sink(std::string_view(output.data(), got));
    if (rc == Z_STREAM_END) return;
  }
}

}  // namespace tidalog
