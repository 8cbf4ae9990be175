// One item edited under one data descriptor.
#include "aint.h"
#include "error_numbers.h"
#include "field_edit.h"
#include "format.h"

namespace rio {

int edit_field(const DataEdit &e, const Item &item, char *out, int &w) {
    w = e.w;
    if (e.letter == 'A') {
        if (item.kind != Kind::text)
            return format_item_kind;
        if (w < 0)
            return format_syntax;
        edit_a(item.chars, item.len, w, out);
        return ok;
    }
    if (item.kind == Kind::text)
        return format_item_kind;
    // An integer item under F or E is the real number of the same value; a real item
    // under I is truncated toward zero.
    double x = item.kind == Kind::int32 ? double(item.i) : item.x;
    int sig = significant_digits(item.kind);
    switch (e.letter) {
    case 'I':
        edit_i(item.kind == Kind::int32 ? item.i : INT32(item.x), w, out);
        break;
    case 'F':
        edit_f(x, sig, w, e.d, e.k, out);
        break;
    default:
        edit_e(x, sig, w, e.d, e.k, out);
        break;
    }
    return ok;
}

} // namespace rio
