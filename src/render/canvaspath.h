#pragma once

#include "render/canvastypes.h"

#include <array>
#include <span>
#include <vector>

namespace tidalog {

// One piece of a path figure: a straight line to To, or a cubic Bézier through Control1 and
// Control2 to To.
struct TPathSegment {
  enum class TKind : std::uint8_t { Line, Bezier };
  TKind Kind = TKind::Line;
  TPoint Control1;
  TPoint Control2;
  TPoint To;
  friend bool operator==(const TPathSegment&, const TPathSegment&) = default;
};

struct TPathFigure {
  TPoint Start;
  std::vector<TPathSegment> Segments;
  bool Closed = false;
  friend bool operator==(const TPathFigure&, const TPathFigure&) = default;
};

// A path as the drawing operations between BeginPath and EndPath leave it. Used as a clip region
// it is filled with the alternate (odd-even) rule, open figures closing themselves.
using TPath = std::vector<TPathFigure>;

// Collects figures the way drawing calls arrive: lines and curves continue the current figure
// from the pen position, MoveTo and the self-contained shapes begin new ones.
class TPathBuilder {
 public:
  void MoveTo(TPoint p);
  void LineTo(TPoint from, TPoint to);
  void BezierTo(TPoint from, std::span<const TPoint> controlsAndEnds);
  void AddFigure(std::span<const TPoint> corners, bool closed);
  void AddBeziers(std::span<const TPoint> startControlsAndEnds);
  void AddEllipse(const TRect& box);
  void CloseFigure();
  TPath Take() { return std::move(fPath); }

 private:
  // The open figure that ends at `from`, or a new one started there.
  TPathFigure& Continue(TPoint from);
  TPath fPath;
  bool fFigureOpen = false;
};

}  // namespace tidalog
