#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/enums.h"
#include "model/geometry.h"

namespace tidalog {

class TProject;
class TTrace;

// Ordinals are stored in files.
enum TLineType : std::uint8_t {
  ltvertical,
  lthorizontal,
  ltdiagonal1,
  ltdiagonal2,
  ltbezier,
  ltrectangle,
  ltellipse
};
enum TArrowType : std::uint8_t { atNone, atFrame, atFilled };

// The area in which a pointer press hits a line.
struct THitRegion {
  enum TKind : std::uint8_t { Empty, Rectangle, Ellipse, Polygon };
  TKind Kind = Empty;
  TPixelRect Box;                        // Rectangle and Ellipse
  std::array<TPixelPoint, 4> Corners{};  // Polygon, filled with the alternate rule
  bool Contains(TPixelPoint p) const;
};

// An arrow head as the painter draws it: the closed outline (first corner repeated), stroked
// for atFrame, filled in the line's colour for atFilled.
struct TArrowHead {
  std::array<TPixelPoint, 5> Outline{};
  TArrowType Type = atNone;
};

// The head at origin of a line coming from dir; none when the two are less than 10 pixels apart.
std::optional<std::array<TPixelPoint, 5>> ArrowHeadOutline(TPixelPoint origin, TPixelPoint dir,
                                                           bool inverted);

// A line or shape between two points, anchored to the time axis (x) and to the low level lines
// of its traces (y), so that it follows zooming and the trace layout.
class TLine {
 public:
  // The end points are the gesture's points p1 and p2 in diagram-area pixels.
  TLine(TProject* project, TLineType value, TTrace* pb1, TTrace* pb2, TPixelPoint p1 = {},
        TPixelPoint p2 = {});

  long double Time1() const;
  long double Time2() const;
  void SetTime1(long double t);
  void SetTime2(long double t);
  TTrace* TRace1() const { return ftrace1; }
  TTrace* TRace2() const { return ftrace2; }
  void SetTRace1(TTrace* value);
  void SetTRace2(TTrace* value);
  bool fixedwidth() const { return ffixedwidth; }
  void Setfixedwidth(bool value);
  TLineType Type() const { return ftype; }
  void SetType(TLineType value) { ftype = value; }
  // Type, points, arrows, style, colour, pen width, fixed width and traces.
  void Assign(const TLine& source);
  // The end points' y from the traces, and a new hit region.
  void MoveRegion();
  // After a change of the window or the trace layout: x from the stored times, visible.
  void Relayout();

  // Geometry for the painter.
  // Box of a rectangle or ellipse: (x1, y1) to (x1 + fwidth or x2, y2).
  TPixelRect ShapeBox() const;
  // Control points of a curve.
  std::array<TPixelPoint, 2> BezierControlPoints() const;
  // The heads to draw: none for rectangles and ellipses or lines shorter than 10 pixels.
  std::vector<TArrowHead> ArrowHeads() const;

  std::array<TPixelPoint, 4> rgnpoints{};
  int index = 0;
  THitRegion hrgn;
  bool move = false;
  long double ftime1 = 0;
  long double ftime2 = 0;
  int fwidth = 0;
  std::array<TPixelPoint, 2> points{};
  bool visible = true;
  long double createfactor = 1;
  TArrowType arrow0 = atNone;
  TArrowType arrow1 = atFilled;
  bool inverted0 = false;
  bool inverted1 = false;
  std::uint32_t color = 0;  // #RRGGBB
  TLinienArt style = laSolid;
  int penwidth = 1;
  int reltop1 = 0;  // y of each end relative to its trace's low level line (y itself without)
  int reltop2 = 0;

 private:
  int TraceBase(const TTrace* trace) const;
  // Without a document the time of a point is its x.
  long double PointTime(int x) const;
  int PointX(long double t) const;

  TProject* fProject;
  TTrace* ftrace1;
  TTrace* ftrace2;
  TLineType ftype;
  bool ffixedwidth = false;
};

}  // namespace tidalog
