#pragma once

#include "render/canvastypes.h"

#include <string>

namespace tidalog {

// The picture as a PNG "data:" address for an <image>, transparency kept; false, with nothing
// appended, when its pixels do not fill its stated size or it cannot be encoded.
bool AppendPngDataUri(std::string& out, const TPicture& picture);

}  // namespace tidalog
