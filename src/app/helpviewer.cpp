#include "app/helpviewer.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "app/programfolder.h"

namespace tidalog {

QUrl HelpUrl(const QString& dataFolder) {
  const QFileInfo page(HelpStartPage(dataFolder));
  if (!page.isFile()) return {};
  return QUrl::fromLocalFile(page.absoluteFilePath());
}

bool OpenHelp(const QString& dataFolder) {
  const QUrl url = HelpUrl(dataFolder);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace tidalog
