#pragma once

#include <cstdint>

namespace tidalog {

// The ordinal values of these enumerations appear in project files: never reorder them.

enum TTraceKind : std::uint8_t { tkSignal, tkBus, tkClock, tkSpace, tkAnalog, tkMeasured };
constexpr int TraceKindCount = 6;

// Values 9 and 12 to 16 are never stored in an interval: they are commands of ChangeIntervalls.
enum TIntervallState : std::uint8_t {
  tsVoid,
  tsL,
  tsH,
  tsZ,
  tsX,
  tsBusValid,
  tsBusInvalid,
  tsBusL,
  tsBusH,
  tsBusChange,
  tsPeriodic,
  tsCustom,
  tsInvert,
  tsCut,
  tsCopy,
  tsPaste,
  tsJoin,
  tsU,
  tsValues,
  tsTJStart,
  tsTJStop
};
constexpr int IntervallStateCount = 21;

enum TEdgeType : std::uint8_t { tedgeselected, tedgenormal, tedgeHovered };
enum TShiftMode : std::uint8_t { tsmEdge, tsmIntervall };
enum TTraceEditState : std::uint8_t { teseditable, teslocked };
enum TTraceNarrowState : std::uint8_t { tnsnormal, tnsnarrow };
enum TChangeMode : std::uint8_t { tchInsert, tchDelete };
enum TDirection : std::uint8_t { tiBefore, tiAfter };
enum TScope : std::uint8_t { tsOnlySelectedTraces, tsAllTraces };

// Where an interval lies relative to the visible diagram area.
enum TAusserhalb : std::uint8_t { aTooFarLeft, aNO, aTooFarRight };

// Pen styles of a trace's waveform, in the order stored in files.
enum TLinienArt : std::uint8_t { laSolid, laDash, laDot, laDashDot, laDashDotDot, laClear };

}  // namespace tidalog
