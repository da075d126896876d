#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tidalog {

// The headless file commands, run before any window exists:
//   --decode FILE     the unscrambled lines of a project file, one per output line (a git textconv
//                     driver: project files then diff as text)
//   --encode TEXT OUT a project file from the UTF-8 text lines of TEXT, content tag stamped
// Gives the exit code, or nothing when args are not one of these commands. Errors go to err with
// the load error's text; the exit code is then 1 (2 for wrong arguments).
std::optional<int> RunFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int DecodeFile(const std::string& file, std::ostream& out, std::ostream& err);
int EncodeFile(const std::string& textFile, const std::string& outFile, std::ostream& err);

}  // namespace tidalog
