#pragma once
// Checked integers. Int is a signed 32-bit value whose every operation raises
// EIntOverflow instead of wrapping; Subrange<Lo, Hi> is a small unsigned entry
// that raises ERangeError when a value outside Lo..Hi is stored; CheckedArray
// raises ERangeError when indexed outside its bounds. Together they let the
// judgement code read like plain arithmetic while every step is checked.

#include "foundation/errors.h"

#include <array>
#include <cmath>
#include <compare>
#include <cstdint>

class Int {
public:
    constexpr Int(std::int32_t value = 0) noexcept : value_(value) {}
    constexpr explicit operator std::int32_t() const noexcept { return value_; }
    constexpr std::int32_t value() const noexcept { return value_; }

    Int& operator+=(Int other);
    Int& operator-=(Int other);
    Int& operator++() { return *this += 1; }
    Int& operator--() { return *this -= 1; }

private:
    std::int32_t value_;
};

// Free functions rather than hidden friends, so that a Subrange entry, which
// converts to Int, takes part in checked arithmetic and comparison too.
namespace checked_detail {
// The exact result of an operation on two 32-bit values always fits in 64
// bits; it is then checked against the 32-bit range. Plain standard C++, so
// that every compiler takes it (MSVC has no __builtin_add_overflow).
inline Int narrow(std::int64_t exact)
{
    if (exact < INT32_MIN || exact > INT32_MAX)
        throw EIntOverflow();
    return static_cast<std::int32_t>(exact);
}
} // namespace checked_detail

inline Int operator+(Int a, Int b)
{
    return checked_detail::narrow(std::int64_t{a.value()} + b.value());
}

inline Int operator-(Int a, Int b)
{
    return checked_detail::narrow(std::int64_t{a.value()} - b.value());
}

inline Int operator*(Int a, Int b)
{
    return checked_detail::narrow(std::int64_t{a.value()} * b.value());
}

// Integer division rounding toward zero.
inline Int operator/(Int a, Int b)
{
    if (b.value() == 0)
        throw EIntError(QStringLiteral("0 による除算"));
    if (a.value() == INT32_MIN && b.value() == -1)
        throw EIntOverflow();
    return a.value() / b.value();
}

constexpr bool operator==(Int a, Int b) noexcept { return a.value() == b.value(); }
constexpr std::strong_ordering operator<=>(Int a, Int b) noexcept { return a.value() <=> b.value(); }

inline Int& Int::operator+=(Int other) { return *this = *this + other; }
inline Int& Int::operator-=(Int other) { return *this = *this - other; }

template <int Lo, int Hi>
class Subrange {
    static_assert(0 <= Lo && Lo <= Hi && Hi <= 255, "a subrange is held in one byte");

public:
    constexpr Subrange() noexcept = default;
    Subrange(Int value) { *this = value; }

    Subrange& operator=(Int value)
    {
        if (value < Lo || value > Hi)
            throw ERangeError();
        value_ = static_cast<std::uint8_t>(value.value());
        return *this;
    }

    constexpr operator Int() const noexcept { return value_; }
    constexpr std::int32_t value() const noexcept { return value_; }

private:
    std::uint8_t value_ = Lo;
};

template <typename T, std::size_t N>
class CheckedArray {
public:
    T& operator[](Int index) { return items_[checkedIndex(index)]; }
    const T& operator[](Int index) const { return items_[checkedIndex(index)]; }

    void fill(const T& value) { items_.fill(value); }

private:
    static std::size_t checkedIndex(Int index)
    {
        if (index < 0 || index >= static_cast<std::int32_t>(N))
            throw ERangeError();
        return static_cast<std::size_t>(index.value());
    }

    std::array<T, N> items_{};
};

// Rounds to the nearest integer, a half to the even neighbour (the default
// rounding mode), and checks that the result fits Int.
inline Int RoundToInt(long double value)
{
    const long double rounded = std::nearbyintl(value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX))
        throw ERangeError();
    return static_cast<std::int32_t>(rounded);
}
