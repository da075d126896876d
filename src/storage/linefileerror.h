#pragma once

#include <stdexcept>
#include <string>

namespace tidalog {

// Every failure of reading or writing a line file: damaged or hostile content, a text the format
// cannot hold, a file that cannot be written. The message names the cause and is shown to the user
// as it is (for damaged compressed data it is the compression library's own text, e.g. "data error").
class ELineFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tidalog
