#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace tidalog {

// The open dialog for project files: "Open Timing Diagram", only existing *.tlf files.
// initialFolder may be empty (the dialog's own choice).
void SetUpOpenDialog(QFileDialog& dialog, const QString& initialFolder);

// Asks for a project file; empty when the dialog was cancelled.
QString ChooseProjectFile(QWidget* parent, const QString& initialFolder);

}  // namespace tidalog
