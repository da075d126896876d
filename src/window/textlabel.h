#pragma once

#include <QWidget>

namespace tidalog {

class TText;

// A free text of the document shown in the diagram area at its place, in its font, on its
// colour unless transparent. The mouse passes through to what lies below.
class TTextLabel : public QWidget {
  Q_OBJECT

 public:
  TTextLabel(QWidget* area, const TText* text);
  const TText* Text() const { return fText; }
  // Back to the text's place, size and visibility.
  void Sync();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const TText* fText;
};

}  // namespace tidalog
