#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/edge.h"
#include "model/enums.h"
#include "model/intervall.h"
#include "model/timejump.h"
#include "model/trace.h"
#include "model/viewstate.h"

namespace tidalog {

class TUserMessages;

// The diagram document: the stack of traces, the time jumps, the visible time window, the
// title and description, the paste buffers and the selected and hovered edge.
class TProject : public TTimeCutList {
 public:
  // A document on the given view; without one it keeps a view of its own (tests, export).
  explicit TProject(const std::string& ident, TViewState* view = nullptr);
  ~TProject() override;
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;

  TViewState& View() const { return *fView; }
  TTimeAxis& Axis() const { return fView->Axis; }
  TUserMessages& Messages() const { return *fView->Messages; }

  // Turns the document into a new, empty one, keeping its title.
  void EmptyProject();
  void FreeAllObjects();

  const std::string& Title() const { return ftitle; }
  void SetTitle(const std::string& value);
  // The main window's caption: "Tidalog: " + title + two blanks + file name.
  std::string WindowCaption() const;

  long double StartTime() const { return Axis().StartTime(); }
  long double StopTime() const { return Axis().StopTime(); }
  void SetStartTime(long double v) { Axis().SetStartTime(v); }
  void SetStopTime(long double v) { Axis().SetStopTime(v); }
  long double TimeDifferzOhneTJ() const { return Axis().TimeDifferzOhneTJ; }
  void UpdateProjectTime() { Axis().UpdateProjectTime(); }
  long double CalcAllTimeJumpDuration(long double t, bool change = false) const {
    return Axis().CalcAllTimeJumpDuration(t, change);
  }

  bool Modified() const { return fmodified; }
  // Every edit ends with SetModified(true); saving sets it false. The undo history listens
  // through AfterModified and takes its snapshot there.
  void SetModified(bool value);
  std::function<void(TProject&, bool)> AfterModified;

  int GetTotalHeight() const;
  int GUID2TracesIndex(const std::string& guid) const;
  std::string TraceName2GUID(const std::string& name) const;

  // A new trace of the kind with its defaults, appended at the bottom of the stack.
  TTrace& AddTrace(TTraceKind kind);
  // The next default caption number of a kind: used, then advanced, by every new trace.
  int& CaptionCounter(TTraceKind kind) { return fCaptionCounters[kind]; }

  // TTimeCutList: the time jumps as the axis sees them.
  std::size_t CutCount() const override { return TimeJumpObjects.size(); }
  TTimeCut& CutAt(std::size_t i) const override { return *TimeJumpObjects[i]; }

  std::string tlfFileVersionstring;
  std::vector<std::unique_ptr<TTrace>> Traces;
  std::vector<std::unique_ptr<TTimejumpObject>> TimeJumpObjects;
  std::vector<std::unique_ptr<TIntervall>> IntervallsPasteBuffer;
  std::vector<std::unique_ptr<TTrace>> TracesPasteBuffer;
  std::string filename;
  int Descriptionlines = 0;
  std::string Description;
  bool ShowAll = false;
  bool HideAll = false;
  std::string logobmp;  // the custom logo's picture file bytes; empty for none
  bool readonly = false;
  bool loadfromfile = false;
  TEdge SelectedEdge{nullptr};
  TEdge HooveredEdge{nullptr};

 private:
  std::unique_ptr<TViewState> fOwnView;
  TViewState* fView;
  bool fmodified = false;
  std::string ftitle;
  std::array<int, TraceKindCount> fCaptionCounters{};
};

}  // namespace tidalog
