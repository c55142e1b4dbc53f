#pragma once
// The program's one pseudo-random generator.

#include "foundation/checked.h"

#include <cstdint>

// Seeds the generator from the time of day, to the millisecond.
void Randomize();

// Seeds the generator with a fixed value, so that a run can be repeated.
void SetRandomSeed(std::uint32_t seed);

// A uniform integer from 0 to k - 1; k must be at least 1.
Int Random(Int k);
