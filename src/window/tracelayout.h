#pragma once

#include <functional>

namespace tidalog {

class TProject;
class TTrace;

// The vertical layout of the trace stack in the diagram area and of the name labels in the
// label column. Label heights depend on fonts, which the window measures.
using TLabelHeight = std::function<int(const TTrace&)>;

// The label's top so that it sits on the trace's low level line; analog and measured-data
// labels are centred on the middle of the signal instead.
int LabelTop(const TTrace& trace, int labelHeight);

// Stacks the visible traces from the top in list order and places their labels; gives the
// height of the stack (the y below the last trace).
int Setnewheights(TProject& project, const TLabelHeight& labelHeight);

// After a change of the window: the last interval of every signal ends at the window's end,
// labels back on their traces.
void RearrangeTraces(TProject& project, const TLabelHeight& labelHeight);

// The trace at a point of the diagram area (width areaWidth), or null. Above the first trace
// (y ≤ 5) the first one counts, below the last trace the last one; gaps give null.
TTrace* TraegerCoordinates2Trace(const TProject& project, int areaWidth, int x, int y);

// The position in the trace list for a label dropped at y: the first trace whose label top is
// at least y − 1, else the last index.
int findinspos(const TProject& project, int y);

// Moves a trace to another index of the list; false when either index is outside the list.
bool MoveTraceTo(TProject& project, const TTrace& trace, int index);

// "Move Up" (-1) and "Move Down" (+1); false at the ends of the list or without the trace.
bool MoveTraceBy(TProject& project, const TTrace& trace, int delta);

int TraceIndex(const TProject& project, const TTrace* trace);

}  // namespace tidalog
