#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace tidalog {

// The recently used project files, most recent first. Kept in the settings store as the string
// values a … j of the group "MRU".
class TMruList {
 public:
  static constexpr int kMaxEntries = 10;

  // Puts a file at the top. The name is made absolute, so the entry still opens after the
  // working folder changed; an entry naming the same file moves instead of doubling. File names
  // are compared with their case: on Linux A.tlf and a.tlf are two files.
  void MRUhistory(const QString& file);

  const QStringList& Files() const { return fFiles; }

  // Values a, b, … in order up to the first missing one.
  void Read(const QSettings& store);
  // Every entry; stored entries beyond the list stay.
  void Write(QSettings& store) const;

 private:
  QStringList fFiles;
};

}  // namespace tidalog
