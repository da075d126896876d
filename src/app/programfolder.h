#pragma once

#include <QString>

namespace tidalog {

// The folder that holds what ships beside the program: "examples" and "help". Installed, that is
// <prefix>/share/tidalog next to <prefix>/bin; run from a build directory inside the source tree,
// it is the source tree, found by walking up from the program's folder. Empty when neither exists.
QString ProgramDataFolder(const QString& programFolder);

// The same for the running program (QCoreApplication must exist).
QString ProgramDataFolder();

// The shipped folders and the help start page inside a data folder; empty without one.
QString ExamplesFolder(const QString& dataFolder);
QString ScriptsFolder(const QString& dataFolder);
QString HelpStartPage(const QString& dataFolder);

}  // namespace tidalog
