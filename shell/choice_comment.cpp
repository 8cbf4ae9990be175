// Choice 11: one comment line of the user's into the results log.
#include "choices.h"
#include "recordio/recordio.h"

void choice_comment(rio::Text<60> &comment) {
    static constexpr rio::Format LINE{"(A60)"};
    rio::write_list(rio::CONSOLE, {"PODAJ 1 LINIE KOMENTARZA (60znakow)------------------------|"});
    rio::write_list(rio::CONSOLE, {});
    rio::read_fmt(rio::CONSOLE, LINE, {comment});
    rio::write_fmt(1, LINE, {comment});
}
