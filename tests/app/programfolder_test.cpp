// Where the program finds the examples and the help it ships with.
#include "app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/helpviewer.h"

namespace tidalog {
namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  // A folder holding help/index.html and examples/ below root.
  void Ship(const QString& folder) const {
    const QDir root(fDir.path());
    ASSERT_TRUE(root.mkpath(folder + QStringLiteral("/help")));
    ASSERT_TRUE(root.mkpath(folder + QStringLiteral("/examples")));
    QFile page(root.filePath(folder + QStringLiteral("/help/index.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  QString Path(const QString& folder) const { return QDir(fDir.path()).filePath(folder); }
  void MakeFolder(const QString& folder) const { ASSERT_TRUE(QDir(fDir.path()).mkpath(folder)); }

  QTemporaryDir fDir;
};

TEST_F(ProgramFolderTest, InstalledProgramUsesShareTidalog) {
  Ship(QStringLiteral("usr/share/tidalog"));
  MakeFolder(QStringLiteral("usr/bin"));
  EXPECT_EQ(ProgramDataFolder(Path(QStringLiteral("usr/bin"))), Path(QStringLiteral("usr/share/tidalog")));
}

TEST_F(ProgramFolderTest, ProgramInABuildTreeUsesTheSourceTree) {
  Ship(QStringLiteral("src"));
  MakeFolder(QStringLiteral("src/build/release/src"));
  EXPECT_EQ(ProgramDataFolder(Path(QStringLiteral("src/build/release/src"))), Path(QStringLiteral("src")));
}

TEST_F(ProgramFolderTest, NothingShippedGivesNoFolderAndNoHelp) {
  MakeFolder(QStringLiteral("bin"));
  EXPECT_TRUE(ProgramDataFolder(Path(QStringLiteral("bin"))).isEmpty());
  EXPECT_FALSE(HelpUrl(QString()).isValid());
  EXPECT_FALSE(HelpUrl(Path(QStringLiteral("bin"))).isValid());
}

TEST_F(ProgramFolderTest, HelpOpensTheShippedStartPage) {
  Ship(QStringLiteral("share/tidalog"));
  EXPECT_EQ(HelpUrl(Path(QStringLiteral("share/tidalog"))),
            QUrl::fromLocalFile(Path(QStringLiteral("share/tidalog/help/index.html"))));
}

}  // namespace
}  // namespace tidalog
