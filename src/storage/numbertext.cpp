#include "storage/numbertext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tidalog {
namespace {

constexpr int kDigits = 15;

template <typename T>
std::string ToChars(T v) {
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, kDigits - 1);
  return std::string(buf.data(), r.ptr);
}

// v in scientific form with 15 significant digits. Most times are whole nanoseconds or exact
// doubles, and formatting a double is several times faster than a long double.
std::string Scientific(long double v) {
  const auto d = static_cast<double>(v);
  return static_cast<long double>(d) == v ? ToChars(d) : ToChars(v);
}

// The text without one leading "+", which may not stand before another sign; nothing for
// empty text.
std::optional<std::string_view> Unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  return text;
}

// The powers of ten that long double holds exactly (5^k must fit the mantissa).
constexpr int kMantissaBits = std::numeric_limits<long double>::digits;

constexpr long double TwoToMantissaBits() {
  long double p = 1;
  for (int i = 0; i < kMantissaBits; ++i) p *= 2;
  return p;
}

constexpr int MaxExactPowerOfTen() {
  int k = 0;
  for (long double p = 5; p < TwoToMantissaBits(); p *= 5) ++k;
  return k;
}
constexpr int kMaxExactPow10 = MaxExactPowerOfTen();

constexpr std::array<long double, kMaxExactPow10 + 1> kPow10 = [] {
  std::array<long double, kMaxExactPow10 + 1> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// Plain decimal text ("-12.5", "1.50000000000000E+000") whose digits and exponent are both
// exact in long double: then one multiplication or division rounds once, which gives the
// correctly rounded value, as from_chars does, several times faster. Nothing for other text.
std::optional<long double> ExactDecimal(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0;    // significant digits in mantissa
  int exponent = 0;  // of ten, to apply to mantissa
  bool anyDigit = false;
  bool point = false;
  for (; p != end; ++p) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    anyDigit = true;
    if (mantissa != 0 || *p != '0') {
      if (++digits > 19) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (point) --exponent;
  }
  if (!anyDigit) return std::nullopt;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool minus = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    if (p == end || end - p > 4) return std::nullopt;
    int e = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) e = e * 10 + (*p - '0');
    exponent += minus ? -e : e;
  }
  if (p != end) return std::nullopt;
  long double v = 0;
  if (mantissa != 0) {
    if constexpr (kMantissaBits < 64) {
      if (mantissa >> kMantissaBits != 0) return std::nullopt;
    }
    if (exponent > kMaxExactPow10 || exponent < -kMaxExactPow10) return std::nullopt;
    v = static_cast<long double>(mantissa);
    v = exponent >= 0 ? v * kPow10[static_cast<std::size_t>(exponent)] : v / kPow10[static_cast<std::size_t>(-exponent)];
  }
  return negative ? -v : v;
}

}  // namespace

std::string FloatText(long double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  if (v == 0) return "0";
  if (std::fabs(v) < 1e15L && v == std::trunc(v)) return std::to_string(static_cast<std::int64_t>(v));

  // "-d.dddddddddddddde+XX": split into sign, digits without trailing zeros, and exponent.
  const std::string s = Scientific(v);
  const bool negative = s.front() == '-';
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(s.c_str() + e + 1);

  std::string out = negative ? "-" : "";
  if (exponent < -5 || exponent >= kDigits) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto point = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= point) return out + digits + std::string(point - digits.size(), '0');
  return out + digits.substr(0, point) + "." + digits.substr(point);
}

std::optional<long double> ParseFloat(std::string_view text) {
  const std::optional<std::string_view> digits = Unsigned(text);
  if (!digits) return std::nullopt;
  if (const std::optional<long double> exact = ExactDecimal(*digits)) return exact;
  const char* first = digits->data();
  const char* last = first + digits->size();
  long double v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  const std::optional<std::string_view> digits = Unsigned(text);
  if (!digits) return std::nullopt;
  std::int32_t v = 0;
  const char* last = digits->data() + digits->size();
  const auto [end, ec] = std::from_chars(digits->data(), last, v);
  if (ec != std::errc() || end != last) return std::nullopt;
  return v;
}

}  // namespace tidalog
