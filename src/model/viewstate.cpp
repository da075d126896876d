#include "model/viewstate.h"

#include "units/usermessages.h"

namespace tidalog {

namespace {
TSilentMessages gSilent;
}

TViewState::TViewState() : Messages(&gSilent) {
  Axis.SetDefwidth(DiagramAreaWidth);
  Axis.Messages = Messages;
}

}  // namespace tidalog
