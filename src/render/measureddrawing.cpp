#include "render/measureddrawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/intervall.h"
#include "model/trace.h"
#include "model/viewstate.h"

namespace tidalog {

void MesswerteZeichnen(const TIntervall& i, const TTrace& c, TCanvas& canvas, double scale,
                       int off) {
  if (i.State != tsValues) return;
  const std::size_t n = std::min(i.measuredtimes.size(), i.measuredvalues.size());
  if (n == 0) return;
  static const std::string ns = "ns";
  const TTimeAxis& axis = c.View().Axis;
  const float m = static_cast<float>(c.minmax.y);
  std::vector<TPoint> points;
  points.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const double y = std::nearbyint((m - i.measuredvalues[k]) / scale);
    points.push_back({static_cast<int>(axis.time2pxl(ns, i.measuredtimes[k])),
                      static_cast<int>(y) + c.HeightAbove + off});
  }
  canvas.SetPenWidth(c.PenWidth());
  canvas.Polyline(points);
  canvas.MoveTo(points.back());
}

}  // namespace tidalog
