// Samples of measured-data intervals: reading them from TAB-separated text and writing them in
// the file's number format.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
std::optional<float> ToFloat(std::string s) {
  const auto notBlank = [](char c) { return c != ' ' && c != '\r' && c != '\n'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notBlank));
  s.erase(std::find_if(s.rbegin(), s.rend(), notBlank).base(), s.end());
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return {};
  return v;
}

std::vector<std::string> Rows(const std::vector<std::string>& sl) {
  std::vector<std::string> rows;
  for (const std::string& s : sl) {
    std::size_t start = 0;
    while (start <= s.size()) {
      const std::size_t end = s.find_first_of("\r\n", start);
      rows.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return rows;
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

bool TIntervall::InitValues(const std::vector<std::string>& sl, long double timebase, int tcol,
                            int vcol) {
  std::vector<float> times, values;
  for (const std::string& row : Rows(sl)) {
    const std::vector<std::string> cols = SplitColumns(row);
    if (tcol < 0 || vcol < 0 || tcol >= static_cast<int>(cols.size()) ||
        vcol >= static_cast<int>(cols.size()))
      continue;
    const auto t = ToFloat(cols[static_cast<std::size_t>(tcol)]);
    if (!t) continue;
    const auto v = ToFloat(cols[static_cast<std::size_t>(vcol)]);
    if (!v) continue;
    times.push_back(*t);
    values.push_back(*v);
  }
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
