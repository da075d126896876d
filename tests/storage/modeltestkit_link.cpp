// The model tests' kit (documents on a fixed view, the invariant check) serves the storage tests
// as well; it is compiled here once more rather than kept twice.
#include "model/modeltestkit.cpp"  // NOLINT(bugprone-suspicious-include)
