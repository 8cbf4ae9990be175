// Items written to records and targets read from them.
#pragma once
#include "text.h"
#include <cstdint>
#include <string_view>

namespace rio {

enum class Kind : std::uint8_t { text, int32, single, real };

// One value of a record being written: a text (of its own length), a 32-bit integer,
// a single (float) or a double.
struct Item {
    Kind kind;
    std::int32_t len = 0;
    const char *chars = nullptr;
    std::int32_t i = 0;
    double x = 0; // single items keep their float value here, widened exactly

    template <std::size_t N>
    constexpr Item(const char (&s)[N]) : kind(Kind::text), len(N - 1), chars(s) {}
    template <std::size_t N>
    constexpr Item(const Text<N> &t) : kind(Kind::text), len(N), chars(t.data()) {}
    constexpr Item(std::string_view s)
        : kind(Kind::text), len(static_cast<std::int32_t>(s.size())), chars(s.data()) {}
    constexpr Item(std::int32_t v) : kind(Kind::int32), i(v) {}
    constexpr Item(float v) : kind(Kind::single), x(v) {}
    constexpr Item(double v) : kind(Kind::real), x(v) {}
};

// One variable a read assigns to.
struct Target {
    Kind kind;
    std::int32_t len = 0;
    void *p;

    constexpr Target(std::int32_t &v) : kind(Kind::int32), p(&v) {}
    constexpr Target(float &v) : kind(Kind::single), p(&v) {}
    constexpr Target(double &v) : kind(Kind::real), p(&v) {}
    template <std::size_t N> constexpr Target(Text<N> &t) : kind(Kind::text), len(N), p(t.data()) {}
};

} // namespace rio
