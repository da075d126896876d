#include "model/edge.h"

#include "model/trace.h"

namespace tidalog {

TIntervall* TEdge::MyIntervall() {
  if (!MyTrace) return nullptr;
  if (MyTrace->Kind() == tkClock) EdgeNumber = 0;
  return MyTrace->GetIntervall(EdgeNumber);
}

TEdge& TEdge::Assign(const TEdge& aEdge) {
  EdgeRect = aEdge.EdgeRect;
  OldPosTime = aEdge.OldPosTime;
  EdgeTime = aEdge.EdgeTime;
  MyTrace = aEdge.MyTrace;
  return *this;
}

}  // namespace tidalog
