#include "storage/linecodec.h"

#include <algorithm>

#include "storage/asciicase.h"
#include "storage/codepage.h"
#include "storage/contenttag.h"
#include "storage/linefileerror.h"
#include "storage/zlibcodec.h"

namespace tidalog {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTagKey = "HCS";

bool IsTagLine(std::string_view line) {
  return line.find('=') == kTagKey.size() && EqualsIgnoreCase(line.substr(0, kTagKey.size()), kTagKey);
}

void ScrambleRange(char* begin, char* end) {
  std::reverse(begin, end);
  std::transform(begin, end, begin, [](char c) { return static_cast<char>(-static_cast<unsigned char>(c)); });
}

// Splits inflated text into unscrambled lines, keeping within the limits as it goes.
class TLineSplitter {
 public:
  explicit TLineSplitter(const TLineFileLimits& limits) : fLimits(limits) {}

  void Feed(std::string_view chunk) {
    std::size_t i = 0;
    while (i < chunk.size()) {
      const std::size_t stop = chunk.find_first_of(std::string_view("\r\n\0", 3), i);
      const std::size_t runEnd = stop == std::string_view::npos ? chunk.size() : stop;
      if (runEnd > i) {
        fCurrent.append(chunk.substr(i, runEnd - i));
        fPendingCR = false;
      }
      if (stop == std::string_view::npos) break;
      const char c = chunk[stop];
      if (c == '\0') {
        throw ELineFileError("line " + std::to_string(fLines.size() + 1) + " holds a NUL character");
      }
      if (c == '\n' && fPendingCR) {
        fPendingCR = false;  // the LF of a CR LF
      } else {
        EndLine();
        fPendingCR = c == '\r';
      }
      i = stop + 1;
    }
  }

  std::vector<std::string> Finish() {
    if (!fCurrent.empty()) EndLine();
    return std::move(fLines);
  }

 private:
  void EndLine() {
    if (fLines.size() >= fLimits.MaxLines) {
      throw ELineFileError("the file has more than the limit of " + std::to_string(fLimits.MaxLines) + " lines");
    }
    ScrambleLine(fCurrent);
    fLines.push_back(std::move(fCurrent));
    fCurrent.clear();
  }

  const TLineFileLimits& fLimits;
  std::vector<std::string> fLines;
  std::string fCurrent;
  bool fPendingCR = false;
};

// Converts unscrambled disk lines to UTF-8: all as UTF-8 when the whole text is, otherwise all as
// Windows-1252 (files of older versions).
void ConvertToUtf8(std::vector<std::string>& lines, std::size_t maxBytes) {
  const bool utf8 = std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return IsDiskUtf8(l); });
  std::size_t total = 0;
  for (std::string& line : lines) {
    if (!IsAscii(line)) line = utf8 ? FromDiskUtf8(line) : FromWindows1252(line);
    total += line.size();
    if (total > maxBytes) throw ELineFileError("the decoded text is larger than the limit");
  }
}

}  // namespace

void ScrambleLine(std::string& bytes) { ScrambleRange(bytes.data(), bytes.data() + bytes.size()); }

std::string ScrambledText(const std::vector<std::string>& lines) {
  // Values may hold CR LF themselves, so the line ends are remembered rather than searched for.
  std::string text;
  std::vector<std::size_t> lineEnds;
  lineEnds.reserve(lines.size() + 1);
  std::size_t tagLine = lines.size();
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].find('\0') != std::string::npos) {
      throw ELineFileError("line " + std::to_string(n + 1) +
                           " holds a NUL character, which a project file cannot store");
    }
    if (tagLine == lines.size() && IsTagLine(lines[n])) tagLine = n;
    if (IsAscii(lines[n]))
      text += lines[n];
    else
      text += ToDiskText(lines[n]);
    lineEnds.push_back(text.size());
    text += kLineEnd;
  }
  // The tag covers the text as the writer left it, placeholder value included.
  const std::string tag = ContentTag(text);
  if (tagLine == lines.size()) {
    text.append(kTagKey).append("=").append(tag);
    lineEnds.push_back(text.size());
    text += kLineEnd;
  } else {
    const std::size_t lineBegin = tagLine == 0 ? 0 : lineEnds[tagLine - 1] + kLineEnd.size();
    const std::size_t valueBegin = lineBegin + kTagKey.size() + 1;
    const std::size_t oldEnd = lineEnds[tagLine];
    text.replace(valueBegin, oldEnd - valueBegin, tag);
    const std::size_t newEnd = valueBegin + tag.size();
    for (std::size_t n = tagLine; n < lineEnds.size(); ++n) lineEnds[n] = lineEnds[n] - oldEnd + newEnd;
  }
  std::size_t begin = 0;
  for (const std::size_t end : lineEnds) {
    ScrambleRange(text.data() + begin, text.data() + end);
    begin = end + kLineEnd.size();
  }
  return text;
}

std::string EncodeLineFile(const std::vector<std::string>& lines) { return Deflate(ScrambledText(lines)); }

std::vector<std::string> DecodeLineFile(std::istream& in, const TLineFileLimits& limits) {
  TLineSplitter splitter(limits);
  Inflate(in, limits.MaxTextBytes, [&splitter](std::string_view chunk) { splitter.Feed(chunk); });
  std::vector<std::string> lines = splitter.Finish();
  ConvertToUtf8(lines, limits.MaxTextBytes);
  return lines;
}

}  // namespace tidalog
