// Free-form reads: values separated by blanks, tabs, commas, slashes and line ends, over
// as many lines as the targets need; the rest of the last line read is discarded.
#include "answer.h"
#include "console.h"
#include "error_numbers.h"
#include "list_line.h"
#include "look_ahead.h"
#include "number_text.h"
#include "record.h"
#include "recordio.h"
#include "units.h"
#include <cstring>
#include <memory>
#include <string>

namespace rio {
namespace {

using rec::END_OF_FILE;
using rec::LINE_END;

// Where the characters of a value come from: the unit's stream, after an optional prefix
// already taken from it, or a buffer holding the value of a repeat count.
struct Source {
    units::Unit &u;
    const char *pre = nullptr;
    int pre_len = 0;
    int pre_pos = 0;
    bool buffered = false; // the value ends with the buffer

    int peek() const {
        if (pre_pos < pre_len)
            return static_cast<unsigned char>(pre[pre_pos]);
        if (buffered)
            return LINE_END;
        return rec::peek(u);
    }
    void advance() {
        if (pre_pos < pre_len)
            ++pre_pos;
        else if (!buffered)
            rec::advance(u);
    }
};

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}
bool is_separator(int c) {
    return c == ' ' || c == '\t' || c == ',' || c == '/' || c == LINE_END;
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Skips blanks, tabs and, when lines is set, line ends; returns an error number.
int skip_blanks(units::Unit &u, bool lines) {
    for (;;) {
        int c = rec::peek(u);
        if (is_blank(c)) {
            rec::advance(u);
        } else if (c == LINE_END && lines) {
            rec::advance(u);
        } else if (c == END_OF_FILE) {
            u.eof = true;
            return end_of_file;
        } else {
            return ok;
        }
    }
}

// A number: sign, digits, point and digits, exponent (E, D, e or d and a signed integer,
// or a sign and digits straight after the mantissa). At most 30 digits in a string.
int read_number(Source &s, NumberText &n) {
    n.negative = false; // the digits themselves are overwritten as they come
    n.integer_digits = n.fraction_digits = 0;
    n.exponent = 0;
    int c = s.peek();
    if (c == '+' || c == '-') {
        n.negative = c == '-';
        s.advance();
    }
    while (is_digit(c = s.peek())) {
        if (!n.add_integer_digit(static_cast<char>(c)))
            return bad_number;
        s.advance();
    }
    if (c == '.') {
        s.advance();
        while (is_digit(c = s.peek())) {
            if (!n.add_fraction_digit(static_cast<char>(c)))
                return bad_number;
            s.advance();
        }
    }
    bool exponent = false;
    if (c == 'E' || c == 'D' || c == 'e' || c == 'd') {
        s.advance();
        c = s.peek();
        exponent = true;
    }
    if (c == '+' || c == '-' || exponent) {
        bool minus = c == '-';
        if (c == '+' || c == '-')
            s.advance();
        int digits = 0;
        while (is_digit(c = s.peek())) {
            if (++digits > NumberText::MAX_DIGITS)
                return bad_number;
            n.add_exponent_digit(static_cast<char>(c));
            s.advance();
        }
        if (digits == 0)
            return no_separator;
        if (minus)
            n.exponent = -n.exponent;
    }
    return is_separator(s.peek()) ? ok : no_separator;
}

// A text: quoted (two quotes stand for one, line ends inside are skipped) or bare (up to
// the next separator); cut or padded with blanks to the target.
int read_text(Source &s, char *dst, int len) {
    int n = 0;
    int c = s.peek();
    if (c == '\'' || c == '"') {
        const int quote = c;
        s.advance();
        for (;;) {
            c = s.peek();
            if (c == END_OF_FILE) {
                s.u.eof = true;
                return end_of_file;
            }
            s.advance();
            if (c == LINE_END) {
                if (s.buffered)
                    break;
                continue;
            }
            if (c == quote) {
                if (s.peek() != quote)
                    break;
                s.advance();
            }
            if (n < len)
                dst[n++] = static_cast<char>(c);
        }
    } else {
        while (!is_separator(c = s.peek())) {
            if (n < len)
                dst[n++] = static_cast<char>(c);
            s.advance();
        }
    }
    for (int i = n; i < len; ++i)
        dst[i] = ' ';
    return is_separator(s.peek()) ? ok : no_separator;
}

int read_value(Source &s, const Target &t) {
    if (t.kind == Kind::text) {
        // assigned only whole: a failed text leaves the target as it was
        char small[256];
        std::unique_ptr<char[]> large;
        char *text = small;
        if (t.len > static_cast<int>(sizeof small)) {
            large = std::make_unique<char[]>(static_cast<std::size_t>(t.len));
            text = large.get();
        }
        int err = read_text(s, text, t.len);
        if (err == ok)
            std::memcpy(t.p, text, static_cast<std::size_t>(t.len));
        return err;
    }
    NumberText n;
    int err = read_number(s, n);
    return err ? err : n.to(t);
}

// The raw characters of a repeated value, to be read once per target; at most cap of them
// are kept (a number is malformed long before, a text is cut at its target).
int capture_value(units::Unit &u, std::size_t cap, std::string &value) {
    value.clear();
    int c = rec::peek(u);
    auto keep = [&](int ch) {
        if (value.size() < cap)
            value += static_cast<char>(ch);
    };
    if (c == '\'' || c == '"') {
        const int quote = c;
        keep(c);
        rec::advance(u);
        for (;;) {
            c = rec::peek(u);
            if (c == END_OF_FILE) {
                u.eof = true;
                return end_of_file;
            }
            rec::advance(u);
            if (c == LINE_END)
                continue;
            keep(c);
            if (c == quote) {
                if (rec::peek(u) != quote)
                    break;
                keep(quote);
                rec::advance(u);
            }
        }
    } else {
        while (!is_separator(c = rec::peek(u))) {
            keep(c);
            rec::advance(u);
        }
    }
    return is_separator(rec::peek(u)) ? ok : no_separator;
}

int read_targets(units::Unit &u, std::initializer_list<Target> targets) {
    const Target *t = targets.begin();
    const Target *end = targets.end();
    while (t != end) {
        if (int err = skip_blanks(u, true))
            return err;
        if (rec::peek(u) == ',') {
            rec::advance(u);
            if (int err = skip_blanks(u, false))
                return err;
        }
        int c = rec::peek(u);
        if (is_separator(c)) { // a null value: the target keeps its value; a slash stays
            ++t;
            continue;
        }
        // digits straight before "*" are a repeat count
        char digits[64];
        int ndigits = 0;
        long repeat = 0;
        while (is_digit(c = rec::peek(u))) {
            if (ndigits < static_cast<int>(sizeof digits))
                digits[ndigits] = static_cast<char>(c);
            ++ndigits;
            if (repeat < 1000000000)
                repeat = repeat * 10 + (c - '0');
            rec::advance(u);
        }
        if (ndigits > 0 && c == '*') {
            rec::advance(u);
            if (repeat == 0)
                return zero_repeat;
            if (is_separator(rec::peek(u))) {
                for (; repeat > 0 && t != end; --repeat)
                    ++t;
                continue;
            }
            std::size_t cap = 256;
            for (const Target *i = t; i != end; ++i)
                if (i->kind == Kind::text && 2 * static_cast<std::size_t>(i->len) + 2 > cap)
                    cap = 2 * static_cast<std::size_t>(i->len) + 2; // quotes all doubled
            std::string value;
            if (int err = capture_value(u, cap, value))
                return err;
            for (; repeat > 0 && t != end; --repeat, ++t) {
                Source s{u, value.data(), static_cast<int>(value.size()), 0, true};
                if (int err = read_value(s, *t))
                    return err;
            }
            continue;
        }
        const int kept =
            ndigits < static_cast<int>(sizeof digits) ? ndigits : static_cast<int>(sizeof digits);
        if (ndigits > kept && t->kind != Kind::text)
            return bad_number;               // far past the 30 digits of a number
        Source s{u, digits, kept, 0, false}; // a text is cut long before the digits kept
        if (int err = read_value(s, *t))
            return err;
        ++t;
    }
    return ok;
}

} // namespace

Iostat read_list(int unit, std::initializer_list<Target> targets, Handling h, Where at) {
    if (unit == CONSOLE)
        console::expect_answer(targets.size() == 1 && targets.begin()->kind == Kind::text);
    answer::Retry answer(unit, h == Handling::plain, targets);
    int err = ok;
    do {
        err = rec::begin_in(unit);
        if (err == ok) {
            units::Unit &u = units::in_unit(unit);
            if (unit != CONSOLE && list_line::read(u, targets.begin(), targets.end()))
                return {};
            err = read_targets(u, targets);
        }
    } while (err != ok && answer.refused(err));
    if (err == ok) {
        rec::end_in(unit);
        return {};
    }
    if (h == Handling::plain)
        report(err, unit, at);
    if (err != end_of_file)
        rec::end_in(unit); // the rest of the record is skipped
    return {err};
}

} // namespace rio
