#pragma once

#include <string>

namespace tidalog {

class TProject;

// The web page's table of the document's measure objects: a row per object with its ID, name,
// measured value, monitored minimum and maximum, typical time and remark, and a red note in an
// eighth cell where the object violates its limits. Every text is escaped. Empty without
// measure objects.
std::string TimingTable(const TProject& project);

}  // namespace tidalog
