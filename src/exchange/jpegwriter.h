#pragma once

#include <QImage>

#include <string>

namespace tidalog {

// The web page's picture quality: text and thin lines stay clean at a modest size.
inline constexpr int kWebPageJpegQuality = 90;

// The image as a baseline JPEG file's bytes, encoded by libjpeg; empty when encoding fails.
std::string EncodeJpeg(const QImage& image, int quality = kWebPageJpegQuality);

}  // namespace tidalog
