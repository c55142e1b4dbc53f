/*
 * Keeps one Mersenne Twister engine, created on first use, which seeding resets and later draws
 * advance.
 */
#include "foundation/random.h"

#include <QTime>

#include <random>

namespace {

std::mt19937& generator()
{
    static std::mt19937 engine;
    return engine;
}

} // namespace

void Randomize()
{
    SetRandomSeed(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
}

void SetRandomSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

Int Random(Int k)
{
    if (k < 1)
        throw ERangeError();
    // Both bounds are inclusive, so k = 6 gives 0 to 5.
    std::uniform_int_distribution<std::int32_t> uniform(0, k.value() - 1);
    return uniform(generator());
}
