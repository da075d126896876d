#pragma once

#include <QFont>

#include "render/canvastypes.h"

namespace tidalog {

// The Qt font for a canvas font: its pixel height when set, else its point size; a family the
// system lacks falls back to a sans-serif one.
QFont ToQFont(const TFont& font);

}  // namespace tidalog
