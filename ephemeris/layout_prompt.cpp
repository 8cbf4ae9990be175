/*
 * Shows the menu of file layouts on the console and accepts only an answer equal to one of the
 * offered numbers.
 */
#include "layout_prompt.h"
#include "recordio/recordio.h"

bool ask_layout(std::initializer_list<std::string_view> layouts, const int &last,
                std::string_view unknown, double &layout) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem"});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {});
    for (std::string_view line : layouts)
        rio::write_list(CONSOLE, {line});
    rio::write_list(CONSOLE, {});
    rio::read_list(CONSOLE, {layout});
    // The answer is a double compared with whole numbers, so 1.5 is refused, not cut to 1.
    for (int i = 0; i <= last; ++i)
        if (layout == i)
            return true;
    rio::write_list(CONSOLE, {unknown});
    return false;
}
