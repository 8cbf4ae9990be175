// Fixed-length texts: blank-padded character arrays, never NUL-terminated.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace rio {

template <std::size_t N> using Text = std::array<char, N>;

// Stores s into t, cut to N characters or padded with blanks.
template <std::size_t N> constexpr void set_text(Text<N> &t, std::string_view s) {
    for (std::size_t i = 0; i < N; ++i)
        t[i] = i < s.size() ? s[i] : ' ';
}

template <std::size_t N> constexpr Text<N> make_text(std::string_view s) {
    Text<N> t{};
    set_text(t, s);
    return t;
}

// Compares as texts do: the shorter one is extended with blanks.
template <std::size_t N> constexpr bool same_text(const Text<N> &t, std::string_view s) {
    std::size_t n = s.size() > N ? s.size() : N;
    for (std::size_t i = 0; i < n; ++i) {
        char a = i < N ? t[i] : ' ';
        char b = i < s.size() ? s[i] : ' ';
        if (a != b)
            return false;
    }
    return true;
}

template <std::size_t N> constexpr std::string_view view(const Text<N> &t) {
    return std::string_view(t.data(), N);
}

} // namespace rio
