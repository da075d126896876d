#pragma once

#include <QCursor>

#include "window/modus.h"

namespace tidalog {

// The view's cursors, drawn once at first use. crDefault and crTimeJump are the arrow.
const QCursor& ViewCursor(TCursorId id);

}  // namespace tidalog
