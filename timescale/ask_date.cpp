/*
 * Prompts for year, month and day in turn, then splits the typed day by truncation, so that 12.25
 * gives day 12 and fraction 0.25.
 */
#include "timescale/ask_date.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"

void ask_date(std::int32_t &year, std::int32_t &month, double &typedDay, std::int32_t &day,
              double &dayFraction) {
    using rio::CONSOLE;
    rio::write_list(CONSOLE, {"podaj rok:  "});
    rio::read_list(CONSOLE, {year});
    rio::write_list(CONSOLE, {"podaj numer miesiaca: "});
    rio::read_list(CONSOLE, {month});
    rio::write_list(CONSOLE, {"podaj dzien (ew. z ulamkiem): "});
    rio::read_list(CONSOLE, {typedDay});
    day = rio::INT32(typedDay);
    dayFraction = typedDay - rio::AINT(typedDay);
}
