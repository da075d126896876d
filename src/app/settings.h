#pragma once

#include <QPoint>
#include <QSettings>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "render/drawsettings.h"

namespace tidalog {

// Stored window positions and the name column's width: P0 the main window, P1 and P3 … P7 the
// tool panels (positions), P2 the width of the trace-name column. An empty slot is not stored
// (or not to be written).
using TPlacementValues = std::array<std::optional<std::int32_t>, 8>;
inline constexpr int kMainWindowSlot = 0;
inline constexpr int kNameColumnSlot = 2;

// What the settings store gives the program at start.
struct TStoredSettings {
  TPlacementValues Placement;
  TDrawSettings Drawing;
  QString DefaultDir;
};

// The per-user store: organization "Zarn", application "Tidalog".
std::unique_ptr<QSettings> OpenSettingsStore();

// A position is stored as top * 65536 + left, left a signed 16-bit number.
std::int32_t PackPosition(QPoint topLeft);
QPoint UnpackPosition(std::int32_t stored);

// Reads the placement, colours, brushes and default folder. Absent or unusable values give their
// defaults; a store that cannot be read at all gives the fallback colours and the program's
// folder as default folder.
TStoredSettings ReadSettings(const QSettings& store, const QString& programFolder);

// The colours and brush choices (what the options dialog saves).
void WriteDrawSettings(QSettings& store, const TDrawSettings& drawing);

// The placement values that are set; the others keep what is stored.
void WritePlacement(QSettings& store, const TPlacementValues& placement);

}  // namespace tidalog
