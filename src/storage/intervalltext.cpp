#include "storage/intervalltext.h"

#include <optional>

#include "model/intervall.h"
#include "storage/asciicase.h"
#include "storage/enumtext.h"
#include "storage/numbertext.h"
#include "storage/projectloaderror.h"

namespace tidalog {
namespace {

// The text up to the next ";" (all of it when there is none); s keeps what follows the ";".
std::string_view NextField(std::string_view& s) {
  const std::size_t semi = s.find(';');
  const std::string_view field = s.substr(0, semi);
  s = semi == std::string_view::npos ? std::string_view() : s.substr(semi + 1);
  return field;
}

long double ToTime(std::string_view text) {
  const std::optional<long double> v = ParseFloat(text);
  if (!v) throw NotAFloat(text);
  return *v;
}

// "0" and "false" are false; "true" and every other number are true.
bool ToLocked(std::string_view text) {
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  const std::optional<long double> n = ParseFloat(text);
  if (!n) throw NotABoolean(text);
  return *n != 0;
}

}  // namespace

std::string AsString(const TIntervall& i) {
  const std::string state = IntervallStateName(i.State);
  std::string s = FloatText(i.fAnfang) + ";" + state + ";" + FloatText(i.fEnde) + ";" + (i.Locked ? "-1" : "0") +
                  ";" + state;
  if (i.State == tsCustom) s += "#" + i.Functionterm;
  return s;
}

void FromString(TIntervall& i, std::string_view s, std::string_view version) {
  if (const std::size_t hash = s.find('#'); hash != std::string_view::npos) {
    i.Functionterm = std::string(s.substr(hash + 1));
    i.explicitlyinitialized = true;
    s = s.substr(0, hash);
  }
  const std::string_view start = NextField(s);
  const std::string_view state = NextField(s);
  std::string_view end, locked;
  if (version == "1.2") {
    end = s;
  } else if (version == "1.3") {
    end = NextField(s);
    locked = s;
  } else if (version == "1.4" || version == "1.5") {
    end = NextField(s);
    locked = NextField(s);
  }
  const std::optional<TIntervallState> st = ParseStoredState(state);
  if (!st) throw EProjectLoadError("'" + std::string(state) + "' is not a valid interval state");
  i.fAnfang = ToTime(start);
  i.State = *st;
  i.fEnde = ToTime(end);
  i.Locked = version == "1.2" ? false : ToLocked(locked);
}

}  // namespace tidalog
