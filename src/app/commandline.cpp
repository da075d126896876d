#include "app/commandline.h"

#include <algorithm>
#include <cctype>

namespace tidalog {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && Upper(s.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::string HelpText() {
  return "Tidalog Help:\n--------------------\nTidalog <Projectfile.tlf>\n\nMore help see Tidalog.chm";
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& installDir) {
  TCommandLine result;
  std::vector<std::string> plain;
  for (const std::string& a : args) {
    if (a == "--no-splash") {
      result.NoSplash = true;
    } else if (a == "--automation") {
      result.Automation = true;
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() != 1) return result;

  std::string arg = plain.front();
  const std::string upper = Upper(arg);
  if (upper == "-H" || upper == "-?" || upper == "/H" || upper == "/?" || upper == "?") {
    result.Action = TCommandLine::TAction::Help;
    return result;
  }
  if (StartsWithNoCase(arg, "TL://")) {
    arg.erase(0, 5);
    if (!arg.empty() && arg.back() == '/') arg.pop_back();
  }
  if (StartsWithNoCase(arg, "@START@")) {
    arg.erase(0, 7);
    std::string dir = installDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    result.Action = TCommandLine::TAction::Script;
    result.FileToOpen = dir + "Examples/Scripts/" + arg;
    return result;
  }
  result.FileToOpen = arg;
  return result;
}

}  // namespace tidalog
