#pragma once
// The one random generator of the process, behind every random function of the formulas.

namespace tidalog {

// Seeds the generator from the clock the first time it is called; later calls do nothing.
void SeedRandomOnce();
// A uniform number in [0, 1).
long double UniformRandom();

}  // namespace tidalog
