#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <optional>

namespace tidalog {

// Reads values of the settings store without regard to the case of their names: "BgColor" is
// written, "BGColor" or "mru/A" read as well. Values that are there but cannot be used give
// nothing, so the caller keeps its default.
class TSettingsReader {
 public:
  explicit TSettingsReader(const QSettings& store);

  std::optional<QVariant> Value(const QString& name) const;
  std::optional<qint64> Integer(const QString& name) const;
  std::optional<bool> Boolean(const QString& name) const;
  std::optional<QString> Text(const QString& name) const;

 private:
  const QSettings& fStore;
  QHash<QString, QString> fKeys;  // lower-case name -> name as stored
};

// Writes a value under its name and drops the same name in any other letter case, so a later
// read cannot pick a stale twin.
void WriteSetting(QSettings& store, const QString& name, const QVariant& value);

}  // namespace tidalog
