#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/filecommands.h"
#include "window/zarntraceform.h"

int main(int argc, char* argv[]) {
  using namespace tidalog;
  std::vector<std::string> args(argv + 1, argv + argc);
  // File commands run headless, before any display is needed.
  if (const std::optional<int> code = RunFileCommand(args, std::cout, std::cerr)) return *code;
  const std::string installDir =
      QDir(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/..").absolutePath().toStdString();
  const TCommandLine cmd = ParseCommandLine(args, installDir);
  if (cmd.Action == TCommandLine::TAction::Help) {
    std::cout << HelpText() << std::endl;
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tidalog"));
  QApplication::setOrganizationName(QStringLiteral("Zarn"));
  TZarnTraceForm form;
  form.show();
  return QApplication::exec();
}
