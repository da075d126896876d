#pragma once

#include <QColor>
#include <QWidget>

namespace tidalog {

// The slider's arithmetic, in integers as the control draws and drags.
// The value a drag of delta pixels along a track of the given length gives.
int SliderDragValue(int minimum, int maximum, int length, int thumb, int delta, int valueAtPress);
// The thumb's offset along the track.
int SliderThumbOffset(int minimum, int maximum, int length, int thumb, int value);

enum TSliderOrientation { slHoriz, slVertical };

// A slider whose thumb is dragged with the left button; the value follows the thumb.
class TSlider : public QWidget {
  Q_OBJECT

 public:
  explicit TSlider(QWidget* parent = nullptr);

  int TrackWidth() const { return fTrackWidth; }
  void SetTrackWidth(int v);
  QColor TrackColor() const { return fTrackColor; }
  void SetTrackColor(const QColor& v);
  int ThumbHeight() const { return fThumbHeight; }
  void SetThumbHeight(int v);
  QColor ThumbColor() const { return fThumbColor; }
  void SetThumbColor(const QColor& v);
  TSliderOrientation Orientation() const { return fOrientation; }
  void SetOrientation(TSliderOrientation v);
  int Minimum() const { return fMinimum; }
  void SetMinimum(int v);
  int Maximum() const { return fMaximum; }
  void SetMaximum(int v);
  bool Ctl3D() const { return fCtl3D; }
  void SetCtl3D(bool v);
  int value() const { return fValue; }
  // Clamped to Minimum … Maximum; a change emits ValueChange.
  void SetValue(int v);

  // The thumb's rectangle in the control.
  QRect ThumbRect() const;

 signals:
  void ValueChange(int value);
  void Pressed();
  void Released();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int Length() const;
  void Changed();

  int fTrackWidth = 10;
  QColor fTrackColor = QColor(0x80, 0x80, 0x80);
  int fThumbHeight = 20;
  QColor fThumbColor = QColor(0xC0, 0xC0, 0xC0);
  TSliderOrientation fOrientation = slVertical;
  int fMinimum = 0;
  int fMaximum = 100;
  int fValue = 0;
  bool fCtl3D = true;
  bool fCaptured = false;
  QPoint fPressPos;
  int fPressValue = 0;
};

}  // namespace tidalog
