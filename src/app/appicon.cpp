#include "app/appicon.h"

// The resources live in a static library, whose object files the linker keeps only when they
// are referenced: this reference keeps them.
static void InitApplicationResources() { Q_INIT_RESOURCE(app); }

namespace tidalog {

QIcon ApplicationIcon() {
  static const bool loaded = (InitApplicationResources(), true);
  (void)loaded;
  return QIcon(QStringLiteral(":/tidalog/tidalog.svg"));
}

}  // namespace tidalog
