#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tidalog {

// A project file that cannot be read: its text is the message the user sees.
class EProjectLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline const char* const kInvalidFileFormat = "Invalid file format.";
inline const char* const kInputFileMissing = "Input file does not exist.";

// The messages of values that do not convert.
inline EProjectLoadError NotAFloat(std::string_view text) {
  return EProjectLoadError("'" + std::string(text) + "' is not a valid floating point value");
}
inline EProjectLoadError NotAnInteger(std::string_view text) {
  return EProjectLoadError("'" + std::string(text) + "' is not a valid integer value");
}
inline EProjectLoadError NotABoolean(std::string_view text) {
  return EProjectLoadError("'" + std::string(text) + "' is not a valid boolean value");
}
inline EProjectLoadError NotAGUID(std::string_view text) {
  return EProjectLoadError("'" + std::string(text) + "' is not a valid GUID value");
}
inline EProjectLoadError ListIndexError(long long index) {
  return EProjectLoadError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace tidalog
