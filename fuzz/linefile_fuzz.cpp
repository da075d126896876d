// Feeds arbitrary bytes to the line-file decoder: it must either give lines or throw
// ELineFileError, never crash, hang or run out of memory. Decoded files are written again and
// must decode to the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "storage/linecodec.h"
#include "storage/linefileerror.h"
#include "storage/myfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tidalog;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> lines;
  try {
    TMyFile file(in, TFileState::fsRead);
    file.readstring("General", "Title", "");
    file.readinteger("General", "TraceNo", 0);
    std::vector<std::string> block;
    file.ReadSection("Trace0\tZone0", block);
    lines = file.Lines();
  } catch (const ELineFileError&) {
    return 0;
  }
  // Every decoded line is valid UTF-8 without NUL, so it must survive a write and a read
  // (the tag line aside, which the writer stamps or appends).
  std::istringstream again(EncodeLineFile(lines));
  const std::vector<std::string> reread = DecodeLineFile(again);
  if (reread.size() < lines.size()) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool tagLine = lines[i].size() >= 4 && (lines[i][0] | 0x20) == 'h' && (lines[i][1] | 0x20) == 'c' &&
                         (lines[i][2] | 0x20) == 's' && lines[i][3] == '=';
    if (!tagLine && reread[i] != lines[i]) std::abort();
  }
  return 0;
}
