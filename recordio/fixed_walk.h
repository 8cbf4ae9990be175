// The walk of a fixed-column statement over its items or targets, kept apart from the
// units so that it runs on any record: write_fmt and read_fmt give it the unit's record.
#pragma once
#include "error_numbers.h"
#include "field_edit.h"
#include "field_read.h"
#include "format.h"
#include "item.h"

namespace rio {

// One item under one data descriptor into the record. An Out with reserve(n) (a pointer
// to n columns of the record, or null when they do not fit) gets its fields edited in place.
template <class Out>
[[gnu::always_inline]] inline int write_field(const DataEdit &e, const Item &item, Out &out) {
    if (e.letter == 'A' && e.w < 0 && item.kind == Kind::text) {
        out.put(item.chars, item.len); // A: the text as it is, of any length
        return ok;
    }
    int w;
    if constexpr (requires { out.reserve(1); }) {
        if (e.w > 0 && (e.letter == 'A') == (item.kind == Kind::text)) {
            if (char *room = out.reserve(e.w))
                return edit_field(e, item, room, w);
        }
    }
    char field[FIELD_MAX];
    if (int err = edit_field(e, item, field, w))
        return err;
    out.put(field, w);
    return ok;
}

// The walk of any format, groups and scale factors included.
template <class Out>
int write_walked(const Format &fmt, const Item *item, const Item *end, Out &out) {
    FormatWalker walk(fmt);
    for (;;) {
        Step s = walk.next(item != end);
        switch (s.kind) {
        case Step::data:
            if (int err = write_field(s.edit, *item++, out))
                return err;
            break;
        case Step::literal:
            out.put(s.text, s.n);
            break;
        case Step::skip:
            out.skip(s.n);
            break;
        case Step::next_record:
            if (int err = out.next_record())
                return err;
            break;
        case Step::done:
            return ok;
        case Step::error:
            return s.n;
        }
    }
}

// The same walk over a flat format (no groups, no scale factor), node by node: the end
// of the format reverts to its start.
template <class Out>
int write_flat(const Format &fmt, const Item *item, const Item *end, Out &out) {
    bool data_seen = false;
    for (int pc = 0;;) {
        if (pc == fmt.size()) {
            if (item == end)
                return ok;
            if (!data_seen)
                return format_no_data; // the walk would go round for ever
            pc = 0;
            data_seen = false;
            if (int err = out.next_record())
                return err;
            continue;
        }
        const Node &n = fmt.node(pc++);
        switch (n.op) {
        case Op::X:
            out.skip(n.w);
            break;
        case Op::literal:
            out.put(fmt.literal(n), n.d);
            break;
        default: {
            if (item == end)
                return ok;
            if (n.op == Op::E && n.d <= 0) // -d < k < d + 2 with k = 0
                return format_scale;
            const DataEdit e{data_letter(n.op), n.w, n.d, 0};
            for (int r = 0; r < n.rep; ++r) {
                if (item == end)
                    return ok; // the items end inside a repeat: nothing after it is written
                if (int err = write_field(e, *item++, out))
                    return err;
            }
            data_seen = true;
            break;
        }
        }
    }
}

// Out: put(const char *s, int n); skip(int n) (nX); int next_record() (ends the record,
// begins the next; returns an error number). Returns 0 or an error number.
template <class Out>
int write_items(const Format &fmt, const Item *item, const Item *end, Out &out) {
    return fmt.flat() ? write_flat(fmt, item, end, out) : write_walked(fmt, item, end, out);
}

// One field of the walk read into a target.
template <class In> int read_field(const DataEdit &e, const Target &t, In &in) {
    if (e.letter == 'A') {
        if (t.kind != Kind::text)
            return format_item_kind;
        char *p = static_cast<char *>(t.p);
        int len = t.len;
        int w = e.w < 0 ? len : e.w;
        // w > len: the last len characters of the field; w < len: all, padded with blanks.
        for (int i = len; i < w; ++i)
            in.get();
        int take = w < len ? w : len;
        for (int i = 0; i < take; ++i)
            p[i] = char(in.get());
        for (int i = take; i < len; ++i)
            p[i] = ' ';
        return ok;
    }
    if (t.kind == Kind::text)
        return format_item_kind;
    char field[FIELD_MAX];
    for (int i = 0; i < e.w; ++i)
        field[i] = char(in.get());
    if (e.letter == 'I') {
        std::int32_t v;
        if (int err = read_int(field, e.w, v))
            return err;
        switch (t.kind) {
        case Kind::int32:
            *static_cast<std::int32_t *>(t.p) = v;
            break;
        case Kind::single:
            *static_cast<float *>(t.p) = float(v);
            break;
        default:
            *static_cast<double *>(t.p) = v;
            break;
        }
        return ok;
    }
    switch (t.kind) {
    case Kind::int32:
        return read_real(field, e.w, e.d, e.k, *static_cast<std::int32_t *>(t.p));
    case Kind::single:
        return read_real(field, e.w, e.d, e.k, *static_cast<float *>(t.p));
    default:
        return read_real(field, e.w, e.d, e.k, *static_cast<double *>(t.p));
    }
}

// In: int get() (the next character, a blank beyond the line end); int next_line()
// (returns an error number). Returns 0 or an error number; a literal is an error.
template <class In>
int read_targets(const Format &fmt, const Target *target, const Target *end, In &in) {
    FormatWalker walk(fmt);
    for (;;) {
        Step s = walk.next(target != end);
        switch (s.kind) {
        case Step::data:
            if (int err = read_field(s.edit, *target++, in))
                return err;
            break;
        case Step::literal:
            return format_literal_input;
        case Step::skip:
            for (int i = 0; i < s.n; ++i)
                in.get();
            break;
        case Step::next_record:
            if (int err = in.next_line())
                return err;
            break;
        case Step::done:
            return ok;
        case Step::error:
            return s.n;
        }
    }
}

} // namespace rio
