#pragma once

#include <QIcon>

namespace tidalog {

// The program's own icon (the same picture is installed for the desktop).
QIcon ApplicationIcon();

}  // namespace tidalog
