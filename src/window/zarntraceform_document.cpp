// The main window's document: new, open, undo and redo.
#include "model/project.h"
#include "storage/projectfile.h"
#include "storage/undohistory.h"
#include "window/zarntraceform.h"

namespace tidalog {

void TZarnTraceForm::NewDocument() {
  fHistory.reset();
  fProject.reset();  // the old content goes first
  fProject = std::make_unique<TProject>("New Project", &fView);
  fProject->EmptyProject();
  fHistory = std::make_unique<TUndoHistory>(*fProject);
  DocumentChanged();
}

bool TZarnTraceForm::OpenFile(const QString& fileName) {
  const std::string name = fileName.toStdString();
  fHistory.reset();
  fProject.reset();
  fProject = std::make_unique<TProject>(name, &fView);
  fProject->EmptyProject();
  fHistory = std::make_unique<TUndoHistory>(*fProject);
  TProjectFile file(*fProject, fHistory.get());
  file.MRUhistory = FileLoaded;
  const bool loaded = file.Load(name);
  if (!loaded) {
    // whatever the damaged file left half-read goes: the user gets an empty document
    fProject->EmptyProject();
    fProject->filename.clear();
    fProject->SetModified(false);
  }
  DocumentChanged();
  return loaded;
}

bool TZarnTraceForm::Undo() {
  if (!fHistory || !fHistory->Undo()) return false;
  DocumentChanged();
  return true;
}

bool TZarnTraceForm::Redo() {
  if (!fHistory || !fHistory->Redo()) return false;
  DocumentChanged();
  return true;
}

void TZarnTraceForm::DocumentChanged() {
  fView.CurrentTrace = nullptr;  // the document's objects are new ones
  fProject->UpdateProjectTime();
  setWindowTitle(QString::fromStdString(fProject->WindowCaption()));
  Setnewheights();
  SetModus(fmodus);
}

}  // namespace tidalog
