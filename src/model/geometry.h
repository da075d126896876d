#pragma once

namespace tidalog {

// Pixel geometry of the model (diagram-area coordinates, y downwards). Named apart from the
// canvas's TPoint and TRect so both can be included together; the fields match, so the painter
// converts member by member.
struct TPixelPoint {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

struct TPixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend constexpr bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

}  // namespace tidalog
