#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>

#include "render/canvastypes.h"

namespace tidalog {

class TProject;
class TLineal;

// Bitmaps (PNG, BMP) and vector pictures (SVG, PDF) of the whole diagram.
enum class TPictureFormat { Png, Bmp, Svg, Pdf };

// By the file name's extension, in any letter case; nothing for another extension.
std::optional<TPictureFormat> PictureFormatOf(const std::string& path);

struct TPictureOptions {
  int LabelWidth = 105;
  // The same picture this many times larger, drawn at that size rather than resampled.
  double Scale = 1.0;
  // Shown above the label column; none for no logo.
  std::optional<TPicture> Logo;
};

// The document's own logo, when it has one that decodes.
std::optional<TPicture> DocumentLogo(const TProject& project);

// The picture as a bitmap of PictureSize × Scale pixels, made in export mode.
QImage RenderBitmap(TProject& project, TLineal& ruler, const TPictureOptions& options);

// The picture file's bytes. Vector pictures name the program as creator and carry the document's
// title, and (SVG) its description. Empty when the picture could not be made.
QByteArray EncodePicture(TProject& project, TLineal& ruler, TPictureFormat format,
                         const TPictureOptions& options);

// The printed page (header, frame, diagram and footer) as a one-page landscape A4 PDF.
QByteArray EncodePrintPagePdf(TProject& project, TLineal& ruler, const TPictureOptions& options);

// Writes bytes to path, replacing the file only once they are all written; false on failure
// (the old file, if any, is left as it was).
bool WriteWholeFile(const std::string& path, const QByteArray& bytes);

}  // namespace tidalog
