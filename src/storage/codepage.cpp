#include "storage/codepage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tidalog {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
// Code points whose UTF-8 lead byte is 0xF3, the byte that scrambles to CR.
constexpr char32_t kLeadF3First = 0xC0000;
constexpr char32_t kLeadF3Last = 0xFFFFF;

struct TCodePoint {
  char32_t Value = 0;
  std::size_t Length = 0;  // 0: no valid sequence starts here
};

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// One UTF-8 sequence at s[i]. Surrogates are decoded like any other three-byte sequence; callers
// decide whether they are allowed.
TCodePoint DecodeAt(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t value = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;  // no overlong forms
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;   // no overlong forms
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {};
  }
  if (i + length > s.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b) || (k == 1 && (b < low || b > high))) return {};
    value = (value << 6) | (b & 0x3F);
  }
  return {value, length};
}

// Plain UTF-8 of any code point below 0x110000, surrogates included.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSurrogate(char32_t cp) { return cp >= kHighSurrogateFirst && cp < kSurrogateEnd; }
bool IsHighSurrogate(char32_t cp) { return cp >= kHighSurrogateFirst && cp < kLowSurrogateFirst; }
bool IsLowSurrogate(char32_t cp) { return cp >= kLowSurrogateFirst && cp < kSurrogateEnd; }

// Walks disk text, joining surrogate pairs; calls emit(code point) and returns false on the
// first sequence that ToDiskText never writes.
template <typename Emit>
bool WalkDiskUtf8(std::string_view text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    const TCodePoint cp = DecodeAt(text, i);
    if (cp.Length == 0 || IsLowSurrogate(cp.Value)) return false;
    i += cp.Length;
    if (!IsHighSurrogate(cp.Value)) {
      emit(cp.Value);
      continue;
    }
    if (i >= text.size()) return false;
    const TCodePoint low = DecodeAt(text, i);
    if (low.Length == 0 || !IsLowSurrogate(low.Value)) return false;
    i += low.Length;
    emit(0x10000 + ((cp.Value - kHighSurrogateFirst) << 10) + (low.Value - kLowSurrogateFirst));
  }
  return true;
}

}  // namespace

bool IsAscii(std::string_view text) {
  // Eight bytes at a time: every line of a file is tested when it is read and written.
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighs) != 0) return false;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

std::string ToDiskText(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t i = 0; i < utf8.size();) {
    const TCodePoint cp = DecodeAt(utf8, i);
    if (cp.Length == 0 || IsSurrogate(cp.Value)) {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    if (cp.Value >= kLeadF3First && cp.Value <= kLeadF3Last) {
      const char32_t offset = cp.Value - 0x10000;
      AppendUtf8(out, kHighSurrogateFirst + (offset >> 10));
      AppendUtf8(out, kLowSurrogateFirst + (offset & 0x3FF));
    } else {
      out.append(utf8.substr(i, cp.Length));
    }
    i += cp.Length;
  }
  return out;
}

bool IsDiskUtf8(std::string_view text) {
  return IsAscii(text) || WalkDiskUtf8(text, [](char32_t) {});
}

std::string FromDiskUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  if (!WalkDiskUtf8(text, [&out](char32_t cp) { AppendUtf8(out, cp); })) return FromWindows1252(text);
  return out;
}

std::string FromWindows1252(std::string_view text) {
  // 0x80 to 0x9F; the rest of the upper half is Latin-1.
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (IsAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
  }
  return out;
}

}  // namespace tidalog
