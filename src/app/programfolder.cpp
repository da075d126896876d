#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tidalog {

namespace {

// A build directory sits a few levels below the source tree (build/release/src/tidalog).
constexpr int kMaxLevelsAboveProgram = 4;

bool HoldsShippedFiles(const QDir& dir) {
  return QFileInfo(HelpStartPage(dir.absolutePath())).isFile() &&
         QFileInfo(ExamplesFolder(dir.absolutePath())).isDir();
}

}  // namespace

QString ProgramDataFolder(const QString& programFolder) {
  const QDir installed(programFolder + QStringLiteral("/../share/tidalog"));
  if (HoldsShippedFiles(installed)) return QDir::cleanPath(installed.absolutePath());
  QDir dir(programFolder);
  for (int level = 0; level <= kMaxLevelsAboveProgram; ++level) {
    if (HoldsShippedFiles(dir)) return QDir::cleanPath(dir.absolutePath());
    if (!dir.cdUp()) break;
  }
  return {};
}

QString ProgramDataFolder() { return ProgramDataFolder(QCoreApplication::applicationDirPath()); }

// Without a data folder there is nothing shipped to point at (not a folder below the root).
QString ExamplesFolder(const QString& dataFolder) {
  return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/examples");
}

QString ScriptsFolder(const QString& dataFolder) {
  return dataFolder.isEmpty() ? QString() : ExamplesFolder(dataFolder) + QStringLiteral("/scripts");
}

QString HelpStartPage(const QString& dataFolder) {
  return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/help/index.html");
}

}  // namespace tidalog
