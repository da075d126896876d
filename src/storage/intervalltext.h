#pragma once

#include <string>
#include <string_view>

namespace tidalog {

class TIntervall;

// The text of one interval in a project file (version 1.5):
//   start ";" state ";" end ";" locked ";" state [ "#" formula ]
// Times in ns, the state by name (twice; readers ignore the second), locked as "-1" or "0", and the
// formula only for analog intervals.
std::string AsString(const TIntervall& i);

// Decodes s as written by the file version ("1.2" … "1.5") into i: times, state, lock, and a
// formula after the first "#" (which marks the interval explicitly initialised). Throws
// EProjectLoadError for a field that does not convert, an unknown state, or another version.
void FromString(TIntervall& i, std::string_view s, std::string_view version);

}  // namespace tidalog
