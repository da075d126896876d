#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tidalog {

// tidalog --resave IN OUT: reads IN with the document reader and writes OUT with the document
// writer, headless. A load or save error prints its text on err; the exit code is then 1 (2 for
// wrong arguments). Gives nothing when args are not this command.
std::optional<int> RunResaveCommand(const std::vector<std::string>& args, std::ostream& err);

int Resave(const std::string& in, const std::string& out, std::ostream& err);

}  // namespace tidalog
