#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/mrulist.h"
#include "app/settings.h"

class QAction;
class QMainWindow;
class QMenu;
class QSettings;

namespace tidalog {

class TReopenMenu;

// What the shell asks of the window that shows the document.
struct TDocumentHooks {
  // The question before the document is discarded; true: go on.
  std::function<bool()> MayDiscard = [] { return true; };
  // Replaces the document by the file; true when it loaded (a failure shows its own message and
  // leaves an empty document).
  std::function<bool(const QString& file)> OpenFile;
  // The name column's width and the tool panels' positions (slots other than the main window's).
  std::function<void(const TPlacementValues&)> ApplyPlacement = [](const TPlacementValues&) {};
  std::function<TPlacementValues()> CurrentPlacement = [] { return TPlacementValues{}; };
};

// The application side of the main window: settings read at start and written at exit, the
// recent-file list, opening files by dialog, reopen entry, example folder and drop, and the help.
class TApplicationShell : public QObject {
  Q_OBJECT

 public:
  TApplicationShell(QMainWindow& window, QSettings& store, QString dataFolder, TDocumentHooks hooks);

  // Reads the settings: placement, colours and brushes (into the process-wide drawing
  // settings), default folder and recent files. Installs the file drop and the help key.
  void RestoreSettings();
  // Writes the placement (the main window's only when it is not maximised) and the recent files.
  void SaveSettings();

  // Adds Open Project, Reopen Project and Open Examples to a File menu, and Help to a Help menu.
  void AddFileCommands(QMenu& fileMenu);
  void AddHelpCommands(QMenu& helpMenu);

  // Opens a file named at start when it exists; a missing one is ignored.
  void OpenAtStart(const QString& file);
  // Asks first, then opens; a file that loaded goes to the top of the recent-file list.
  bool OpenFile(const QString& file);

  void OpenProject();   // File > Open Project ...
  void OpenExamples();  // File > Open Examples ...
  void ShowHelp();

  TMruList& Mru() { return fMru; }
  const QString& DefaultDir() const { return fDefaultDir; }
  TReopenMenu* ReopenMenu() const { return fReopen; }

 private:
  bool Load(const QString& file);
  void OpenChosen(const QString& initialFolder);

  QMainWindow& fWindow;
  QSettings& fStore;
  QString fDataFolder;
  TDocumentHooks fHooks;
  TMruList fMru;
  QString fDefaultDir;
  TReopenMenu* fReopen = nullptr;
  QAction* fHelp = nullptr;
};

}  // namespace tidalog
