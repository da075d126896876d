#pragma once

#include "render/canvastypes.h"

#include <QImage>

#include <cstddef>
#include <optional>
#include <span>

namespace tidalog {

// The picture's pixels, for StretchDraw; a null image gives an empty picture.
TPicture PictureFromImage(const QImage& image);

// Decodes a picture file held in memory (a logo stored in a project, say) in any format Qt reads;
// nothing when the bytes are no picture.
std::optional<TPicture> DecodePicture(std::span<const std::byte> file);

}  // namespace tidalog
