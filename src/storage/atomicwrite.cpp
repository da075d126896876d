#include "storage/atomicwrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "storage/linefileerror.h"

namespace tidalog {
namespace {

[[noreturn]] void Fail(const std::string& path, const QSaveFile& file) {
  throw ELineFileError("Cannot save \"" + path + "\": " + file.errorString().toStdString());
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolderOf(const QString& path) {
  const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the file itself is complete; only durability across a power cut is at stake
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  // QSaveFile writes a temporary file next to the target and renames it on commit, after
  // flushing it to the disk; it never falls back to writing the target in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file);
  qint64 written = 0;
  while (written < static_cast<qint64>(bytes.size())) {
    const qint64 n = file.write(bytes.data() + written, static_cast<qint64>(bytes.size()) - written);
    if (n <= 0) Fail(path, file);
    written += n;
  }
  if (!file.commit()) Fail(path, file);
  SyncFolderOf(name);
}

}  // namespace tidalog
