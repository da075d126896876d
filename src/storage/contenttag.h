#pragma once

#include <string>
#include <string_view>

namespace tidalog {

// The content tag stamped into every project file: the MD5 digest of the file's text (before
// scrambling), read as four little-endian 32-bit words, each XORed with its mask, shown as a GUID
// in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string ContentTag(std::string_view text);

}  // namespace tidalog
