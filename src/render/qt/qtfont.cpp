#include "render/qt/qtfont.h"

#include <algorithm>

namespace tidalog {

QFont ToQFont(const TFont& font) {
  QFont qfont(QString::fromStdString(font.Name));
  qfont.setStyleHint(QFont::SansSerif);
  if (font.PixelHeight > 0)
    qfont.setPixelSize(font.PixelHeight);
  else
    qfont.setPointSize(std::max(font.PointSize, 1));
  qfont.setBold(font.Bold);
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  qfont.setStrikeOut(font.StrikeOut);
  return qfont;
}

}  // namespace tidalog
