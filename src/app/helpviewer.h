#pragma once

#include <QString>
#include <QUrl>

namespace tidalog {

// Every help request opens the help start page shipped with the program; the topic asked for is
// not used. Empty when the help is not where the program's data folder should hold it.
QUrl HelpUrl(const QString& dataFolder);

// Opens the help start page in the desktop's browser; false when there is none to open.
bool OpenHelp(const QString& dataFolder);

}  // namespace tidalog
