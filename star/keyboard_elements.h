// The elements of a star typed at the keyboard: its name, M0, P and q, each after its own
// prompt, as both programs ask them.
#pragma once
#include "recordio/recordio.h"
#include <cstddef>

template <std::size_t N>
void ask_keyboard_elements(rio::Text<N> &name, double &M0, double &P, double &q) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"podaj nazwe gwiazdy "});
    rio::read_list(CONSOLE, {name});
    rio::write_list(CONSOLE, {"podaj Mo "});
    rio::read_list(CONSOLE, {M0});
    rio::write_list(CONSOLE, {"podaj P "});
    rio::read_list(CONSOLE, {P});
    rio::write_list(CONSOLE, {"podaj q "});
    rio::read_list(CONSOLE, {q});
}
