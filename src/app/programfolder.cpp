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

QString ExamplesFolder(const QString& dataFolder) { return dataFolder + QStringLiteral("/examples"); }

QString ScriptsFolder(const QString& dataFolder) {
  return ExamplesFolder(dataFolder) + QStringLiteral("/scripts");
}

QString HelpStartPage(const QString& dataFolder) { return dataFolder + QStringLiteral("/help/index.html"); }

}  // namespace tidalog
