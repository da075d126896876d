#pragma once

#include <string>
#include <string_view>

namespace tidalog {

// Text as HTML shows it: & < > " ' become entities, so a document's texts can never become
// markup or script in a page.
std::string EscapeHtml(std::string_view text);

// The same for a text of several lines; each line break (CR LF, LF or CR) becomes <br>.
std::string EscapeHtmlLines(std::string_view text);

}  // namespace tidalog
