#pragma once

#include <QMenu>

namespace tidalog {

class TMruList;

// File > Reopen Project: one entry per recently used file, filled each time the submenu opens.
// Inside a menu it enables itself whenever that menu opens, as long as the list is not empty.
class TReopenMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kEntries = 11;

  explicit TReopenMenu(const TMruList& list, QWidget* parent = nullptr);

  // Enabled only with something to reopen.
  void UpdateEnabled();

 signals:
  // The file of the chosen entry, exactly as in the list.
  void FileChosen(const QString& file);

 private:
  void Fill();

  const TMruList& fList;
};

}  // namespace tidalog
