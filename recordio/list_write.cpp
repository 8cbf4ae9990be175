// Free-form records: each item in the field its type gives, no separators, and a new line
// before an item that would pass the 80th visible column.
#include "error_numbers.h"
#include "general_edit.h"
#include "record.h"
#include "recordio.h"

namespace rio {
namespace {

// The console's column 0 holds the carriage control, so its lines reach column 81.
void begin_line(int unit) {
    rec::begin_out(unit);
    if (unit == CONSOLE)
        rec::put(unit, ' ');
}

void end_line(int unit, Where at) {
    if (int err = rec::end_out(unit))
        report(err, unit, at);
}

int field_width(const Item &item) {
    switch (item.kind) {
    case Kind::text:
        return item.len;
    case Kind::int32:
        return INTEGER_WIDTH;
    case Kind::single:
        return GENERAL_SINGLE_WIDTH;
    case Kind::real:
        return GENERAL_DOUBLE_WIDTH;
    }
    return 0;
}

} // namespace

void write_list(int unit, std::initializer_list<Item> items, Where at) {
    const int limit = unit == CONSOLE ? 81 : 80;
    begin_line(unit);
    for (const Item &item : items) {
        int w = field_width(item);
        int col = rec::column(unit);
        if (col > 1 && col + w > limit) {
            end_line(unit, at);
            begin_line(unit);
        }
        char field[GENERAL_DOUBLE_WIDTH];
        switch (item.kind) {
        case Kind::text:
            rec::put(unit, item.chars, item.len);
            break;
        case Kind::int32:
            edit_integer(item.i, field);
            rec::put(unit, field, INTEGER_WIDTH);
            break;
        case Kind::single:
        case Kind::real:
            rec::put(unit, field, edit_general(item.x, item.kind == Kind::single, field));
            break;
        }
    }
    end_line(unit, at);
}

} // namespace rio
