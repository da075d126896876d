#pragma once

#include <string>
#include <string_view>

namespace tidalog {

// Replaces the file at path by bytes, or leaves it as it was. The bytes go to a temporary file in
// the same folder, are flushed to the disk and then renamed over the target, so a failed or
// interrupted save never leaves a half-written file. Throws ELineFileError naming the file and
// the cause (missing folder, no permission, disk full ...).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tidalog
