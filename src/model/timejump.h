#pragma once

#include "units/timeaxis.h"

namespace tidalog {

// A stretch of time cut out of the axis and marked in every trace.
class TTimejumpObject : public TTimeCut {
 public:
  TTimejumpObject(long double start, long double stop, bool enabled = true) {
    Starttime = start;
    Stoptime = stop;
    Enabled = enabled;
  }
};

}  // namespace tidalog
