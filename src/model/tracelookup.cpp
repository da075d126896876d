// Lookups on a trace's interval list. The list is ordered and contiguous, so the interval at a
// time or a pixel is found by binary search.
#include <algorithm>

#include "model/project.h"
#include "model/trace.h"

namespace tidalog {

void IntervallsSort(std::vector<std::unique_ptr<TIntervall>>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->IntervallNumber = static_cast<int>(i);
}

void InitIntervalls(std::vector<std::unique_ptr<TIntervall>>& list, TTrace* aTrace) {
  for (auto& i : list) i->MyTrace = aTrace;
}

void TTrace::IntervallsSort() { tidalog::IntervallsSort(Intervalls); }

TIntervall* TTrace::GetIntervall(int n) const {
  if (n < 0 || n >= static_cast<int>(Intervalls.size())) return nullptr;
  return Intervalls[static_cast<std::size_t>(n)].get();
}

int TTrace::FindIntervallNumber(long double t) const {
  const int count = static_cast<int>(Intervalls.size());
  if (count == 0) return -1;
  if (count == 1 || t < Intervalls.front()->fEnde) return 0;
  if (t >= Intervalls.back()->fAnfang) return count - 1;
  return fIndex.Find(Intervalls, t);
}

int TTrace::FindIntervallNumberAtPixel(std::int64_t x) const {
  const int count = static_cast<int>(Intervalls.size());
  // Pixel ends grow with the index, so the first interval whose end reaches x is the candidate.
  auto it = std::lower_bound(Intervalls.begin(), Intervalls.end(), x,
                             [](const auto& i, std::int64_t v) { return i->Ende() < v; });
  for (int n = static_cast<int>(it - Intervalls.begin()); n < count; ++n) {
    const TIntervall& i = *Intervalls[static_cast<std::size_t>(n)];
    if (i.Anfang() <= x && x <= i.Ende()) return n;
    if (i.Anfang() > x) break;
  }
  return count - 1;
}

int TTrace::FindIntervallNearMouse(int ix) const {
  const TIntervall* hovered = View().HooveredIntervall;
  if (!hovered) return -1;
  const TIntervall* next = hovered->GetRelativeIntervall(1);
  if (hovered->State == tsU || !next) return hovered->IntervallNumber;
  const auto distance = [ix](const TIntervall* i) {
    const std::int64_t d = i->Anfang() - ix;
    return d < 0 ? -d : d;
  };
  return distance(next) < distance(hovered) ? next->IntervallNumber : hovered->IntervallNumber;
}

int TTrace::GetSignalNumber() const {
  const auto& traces = fProject->Traces;
  for (std::size_t i = 0; i < traces.size(); ++i)
    if (traces[i].get() == this) return static_cast<int>(i);
  return -1;
}

}  // namespace tidalog
