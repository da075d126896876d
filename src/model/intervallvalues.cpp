// Samples of measured-data intervals: reading them from TAB-separated text and writing them in
// the file's number format.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "model/intervall.h"
#include "model/trace.h"

namespace tidalog {

namespace {

// Splits one row at TABs; a double quote quotes a field ("" inside quotes is one quote).
std::vector<std::string> SplitColumns(const std::string& row) {
  std::vector<std::string> cols(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (c == '"') {
      if (quoted && i + 1 < row.size() && row[i + 1] == '"') {
        cols.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == '\t' && !quoted) {
      cols.emplace_back();
    } else {
      cols.back() += c;
    }
  }
  return cols;
}

// The whole field as a finite number with "." as decimal separator, whatever the locale.
std::optional<float> ToFloat(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return {};
  return v;
}

// Column n of a row; rows without quotes (nearly all) are cut without copying. Rows are short,
// so plain loops beat a library search call per character class.
std::optional<float> ColumnValue(std::string_view row, int n, std::vector<std::string>& quotedCols) {
  if (n < 0) return {};
  if (std::find(row.begin(), row.end(), '"') != row.end()) {
    quotedCols = SplitColumns(std::string(row));
    if (n >= static_cast<int>(quotedCols.size())) return {};
    return ToFloat(quotedCols[static_cast<std::size_t>(n)]);
  }
  auto begin = row.begin();
  for (int col = 0; col < n; ++col) {
    begin = std::find(begin, row.end(), '\t');
    if (begin == row.end()) return {};
    ++begin;
  }
  const auto end = std::find(begin, row.end(), '\t');
  return ToFloat(row.substr(static_cast<std::size_t>(begin - row.begin()), static_cast<std::size_t>(end - begin)));
}

// Calls onRow for every line of the list, splitting entries that hold line breaks themselves.
template <class OnRow>
void ForEachRow(std::span<const std::string_view> sl, OnRow onRow) {
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  for (const std::string_view s : sl) {
    auto begin = s.begin();
    while (true) {
      const auto end = std::find_if(begin, s.end(), isBreak);
      onRow(std::string_view(s.data() + (begin - s.begin()), static_cast<std::size_t>(end - begin)));
      if (end == s.end()) break;
      begin = end + 1;
    }
  }
}

}  // namespace

std::string FormatSampleNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14E", v);
  std::string s = buf;
  const std::size_t e = s.find('E');
  if (e == std::string::npos) return s;  // inf or nan have no exponent to widen
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::snprintf(buf, sizeof buf, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return s.substr(0, e + 1) + buf;
}

bool TIntervall::InitValues(const std::vector<std::string>& sl, long double timebase, int tcol, int vcol) {
  const std::vector<std::string_view> views(sl.begin(), sl.end());
  return InitValues(views, timebase, tcol, vcol);
}

bool TIntervall::InitValues(std::span<const std::string_view> sl, long double timebase, int tcol, int vcol) {
  std::vector<float> times, values;
  times.reserve(sl.size());
  values.reserve(sl.size());
  std::vector<std::string> scratch;
  ForEachRow(sl, [&](std::string_view row) {
    const auto t = ColumnValue(row, tcol, scratch);
    if (!t) return;
    const auto v = ColumnValue(row, vcol, scratch);
    if (!v) return;
    times.push_back(*t);
    values.push_back(*v);
  });
  if (times.empty()) return false;
  if (timebase != 1)
    for (float& t : times) t = static_cast<float>(t * timebase);
  measuredtimes = std::move(times);
  measuredvalues = std::move(values);
  fAnfang = measuredtimes.front();
  fEnde = measuredtimes.back();
  if (MyTrace) {
    const auto [lo, hi] = std::minmax_element(measuredvalues.begin(), measuredvalues.end());
    MyTrace->minmax = {*lo, *hi};
    if (MyTrace->flags & 1) {
      MyTrace->minmax.x = std::min<long double>(MyTrace->minmax.x, 0);
      MyTrace->minmax.y = std::max<long double>(MyTrace->minmax.y, 0);
    }
  }
  return true;
}

std::vector<std::string> TIntervall::GetValues() const {
  std::vector<std::string> lines;
  lines.reserve(measuredtimes.size());
  for (std::size_t i = 0; i < measuredtimes.size() && i < measuredvalues.size(); ++i)
    lines.push_back(FormatSampleNumber(measuredtimes[i]) + "\t" + FormatSampleNumber(measuredvalues[i]));
  return lines;
}

}  // namespace tidalog
