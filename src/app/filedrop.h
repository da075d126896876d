#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tidalog {

// Lets files be dropped onto a window: installed on it, it accepts drags that carry local files
// and hands the first dropped file to the callback (the others are ignored).
class TFileDropFilter : public QObject {
  Q_OBJECT

 public:
  using TOpen = std::function<void(const QString& file)>;

  // Makes window accept drops and filters its drag events; the filter belongs to window.
  static TFileDropFilter* Install(QWidget& window, TOpen open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFileDropFilter(QWidget& window, TOpen open);

  TOpen fOpen;
};

}  // namespace tidalog
