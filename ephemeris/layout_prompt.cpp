#include "layout_prompt.h"
#include "recordio/recordio.h"

bool ask_layout(std::initializer_list<std::string_view> layouts, const int &last, double &layout) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem"});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {});
    rio::write_list(CONSOLE, {});
    for (std::string_view line : layouts)
        rio::write_list(CONSOLE, {line});
    rio::write_list(CONSOLE, {});
    rio::read_list(CONSOLE, {layout});
    for (int i = 0; i <= last; ++i)
        if (layout == i)
            return true;
    char unknown[] = "nieznany typ pliku (tylko 0-N)";
    unknown[sizeof unknown - 3] = static_cast<char>('0' + last);
    rio::write_list(CONSOLE, {std::string_view(unknown, sizeof unknown - 1)});
    return false;
}
