// The format walker and the field editors on output: fuzz values written through every
// output record format of the programs, and through a free-form record, into a file unit;
// the file must hold exactly the fields an independent editor lays out: every field of
// its width, asterisks where a value does not fit, reversion onto a new record, CR LF.
#include "fuzz_support.h"
#include "oracle.h"
#include "recordio/recordio.h"
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int UNIT = 1;

// One descriptor of a format as laid out by the independent editor.
struct Tok {
    char k; // X, A, F, I, E (with 1P) or L (literal)
    int w = 0;
    int d = 0;
    const char *lit = nullptr;
};

struct Layout {
    const rio::Format *fmt;
    std::array<Tok, 48> toks; // the format spelled out for one record
    int size;
    int rev;       // where a new record starts when the items outlast the format
    int items;     // the items the programs give it
    bool variable; // the programs' count aside, any count up to 40 is tried
};

constexpr rio::Format OC_LINE{"(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)"};
constexpr rio::Format OC_LINE_LITE{"(1X,A5,1X,F12.8,1X,A5,1X,F11.4,1X,A7,1X,F15.7)"};
constexpr rio::Format EPHEMERIS_DATA{
    "(1X,I2,1X,I2,1X,F4.1,1X,I3,1X,I2,1X,F4.1,1X,F6.1,1X,F6.3,1X,F3.1,1X,F14.10,1X,F13.5,1X,F3.1)"};
constexpr rio::Format REPORT_LINE{"(F14.5,1X,I4,1X,F14.5,1X,F14.5,1X,F9.3,1X,F14.5)"};
constexpr rio::Format LIST_LINE{"(1X,F14.5,1X,F5.2,1X,F5.2,1X,F14.5)"};
constexpr rio::Format MAGNITUDES{"(15(F5.2,1X))"};
constexpr rio::Format MAGNITUDES_CONSOLE{"(1X,15(F5.2,1X))"};
constexpr rio::Format ESTIMATE_CONSOLE{"(1X,F13.5,1X,F5.2,1X,A60)"};
constexpr rio::Format ESTIMATE{"(F13.5,1X,F5.2,1X,A60)"};
constexpr rio::Format ESTIMATE_LOG{"(F13.5,1X,F5.2,1X,A1,1X,I1,1X,A1,1X,I1,1X,A1,1X,A60)"};
constexpr rio::Format START{"(2F20.10)"};
constexpr rio::Format VALUES{"(8(1P,E15.4))"};
constexpr rio::Format HEADING{"(7X,'A',14X,'B',14X,'C',12X,'SIGMA')"};
constexpr rio::Format COMMENT{"(A60)"};

constexpr Tok X(int n) {
    return {'X', n};
}
constexpr Tok A(int w) {
    return {'A', w};
}
constexpr Tok F(int w, int d) {
    return {'F', w, d};
}
constexpr Tok I(int w) {
    return {'I', w};
}
constexpr Tok L(const char *s) {
    return {'L', 0, 0, s};
}

// A repeated group spelled out: n times the pair (a, b), or n times a alone.
template <std::size_t M> void group(std::array<Tok, M> &t, int &size, int n, Tok a, Tok b = {'-'}) {
    for (int i = 0; i < n; ++i) {
        t[size++] = a;
        if (b.k != '-')
            t[size++] = b;
    }
}

Layout layout(int which) {
    Layout l{};
    int &n = l.size;
    auto add = [&](std::initializer_list<Tok> ts) {
        for (const Tok &t : ts)
            l.toks[n++] = t;
    };
    switch (which) {
    case 0:
        l.fmt = &OC_LINE;
        add({X(1), A(5), X(1), F(12, 8), X(1), A(5), X(1), F(11, 2), X(1), A(7), X(1), F(15, 7)});
        break;
    case 1:
        l.fmt = &OC_LINE_LITE;
        add({X(1), A(5), X(1), F(12, 8), X(1), A(5), X(1), F(11, 4), X(1), A(7), X(1), F(15, 7)});
        break;
    case 2:
        l.fmt = &EPHEMERIS_DATA;
        add({X(1), I(2),    X(1), I(2),      X(1), F(4, 1),  X(1), I(3),
             X(1), I(2),    X(1), F(4, 1),   X(1), F(6, 1),  X(1), F(6, 3),
             X(1), F(3, 1), X(1), F(14, 10), X(1), F(13, 5), X(1), F(3, 1)});
        break;
    case 3:
        l.fmt = &REPORT_LINE;
        add({F(14, 5), X(1), I(4), X(1), F(14, 5), X(1), F(14, 5), X(1), F(9, 3), X(1), F(14, 5)});
        break;
    case 4:
        l.fmt = &LIST_LINE;
        add({X(1), F(14, 5), X(1), F(5, 2), X(1), F(5, 2), X(1), F(14, 5)});
        break;
    case 5:
        l.fmt = &MAGNITUDES;
        group(l.toks, n, 15, F(5, 2), X(1));
        l.variable = true;
        break;
    case 6:
        l.fmt = &MAGNITUDES_CONSOLE;
        add({X(1)});
        l.rev = 1; // the group, not the leading 1X
        group(l.toks, n, 15, F(5, 2), X(1));
        l.variable = true;
        break;
    case 7:
        l.fmt = &ESTIMATE_CONSOLE;
        add({X(1), F(13, 5), X(1), F(5, 2), X(1), A(60)});
        break;
    case 8:
        l.fmt = &ESTIMATE;
        add({F(13, 5), X(1), F(5, 2), X(1), A(60)});
        break;
    case 9:
        l.fmt = &ESTIMATE_LOG;
        add({F(13, 5), X(1), F(5, 2), X(1), A(1), X(1), I(1), X(1), A(1), X(1), I(1), X(1), A(1),
             X(1), A(60)});
        break;
    case 10:
        l.fmt = &START;
        add({F(20, 10), F(20, 10)});
        break;
    case 11:
        l.fmt = &VALUES;
        group(l.toks, n, 8, Tok{'E', 15, 4});
        l.variable = true;
        break;
    case 12:
        l.fmt = &HEADING;
        add({X(7), L("A"), X(14), L("B"), X(14), L("C"), X(12), L("SIGMA")});
        break;
    default:
        l.fmt = &COMMENT;
        add({A(60)});
        break;
    }
    int data = 0;
    for (int i = 0; i < n; ++i)
        data +=
            l.toks[i].k == 'A' || l.toks[i].k == 'F' || l.toks[i].k == 'I' || l.toks[i].k == 'E';
    l.items = which == 11 ? 4 : data;
    return l;
}

// ---- values from the fuzz bytes ---------------------------------------------------------

constexpr int ITEMS_MAX = 40;
template <std::size_t... K> std::array<rio::Item, sizeof...(K)> zeros(std::index_sequence<K...>) {
    return {{(void(K), rio::Item(std::int32_t(0)))...}};
}
std::array<rio::Item, ITEMS_MAX> items = zeros(std::make_index_sequence<ITEMS_MAX>());
char texts[ITEMS_MAX][100];

double value(fuzz::Bytes &in) {
    std::uint8_t mode = in.byte() % 4;
    if (mode == 0) {
        std::uint64_t bits = in.u64();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
    if (mode == 1) // a decimal number: digits and a decimal exponent, as the data give them
        return double(std::int64_t(in.u64())) / std::pow(10.0, in.byte() % 24);
    if (mode == 2)
        return double(std::int32_t(in.u32())) / std::pow(10.0, in.byte() % 12);
    // halves of the last places: the ties of the rounding rule
    return (double(std::int32_t(in.u32())) + 0.5) / std::pow(2.0, in.byte() % 16);
}

rio::Item number(fuzz::Bytes &in) {
    std::uint8_t kind = in.byte() % 3;
    if (kind == 0)
        return rio::Item(std::int32_t(in.u32()));
    double x = value(in);
    return kind == 1 ? rio::Item(float(x)) : rio::Item(x);
}

rio::Item text(fuzz::Bytes &in, int slot) {
    int len = in.byte() % 100;
    for (int i = 0; i < len; ++i) {
        char c = char(in.byte());
        texts[slot][i] = c == '\r' || c == '\n' ? '.' : c; // program texts hold no line ends
    }
    return rio::Item(std::string_view(texts[slot], std::size_t(len)));
}

// ---- the independent layout -------------------------------------------------------------

// The expected field, with mask '?' over characters that are not prescribed (the form of a
// NaN or an infinity is the layer's own, only its width is).
void expect_field(const Tok &t, const rio::Item &it, std::string &want, std::string &mask) {
    std::string f;
    bool finite = it.kind == rio::Kind::int32 || std::isfinite(it.x);
    if (t.k == 'A') {
        std::string s(it.chars, std::size_t(it.len));
        f = t.w >= it.len ? std::string(t.w - it.len, ' ') + s : s.substr(0, t.w);
    } else if (!finite) {
        want += std::string(t.w, ' ');
        mask += std::string(t.w, '?');
        return;
    } else {
        double x = it.kind == rio::Kind::int32 ? double(it.i) : it.x;
        int sig = it.kind == rio::Kind::int32 ? 99 : it.kind == rio::Kind::single ? 7 : 16;
        if (t.k == 'F')
            f = oracle::edit_f(x, sig, t.w, t.d);
        else if (t.k == 'E')
            f = oracle::edit_e1p(x, sig, t.w, t.d);
        else
            f = oracle::edit_i(std::trunc(x), t.w);
    }
    want += f;
    mask += std::string(f.size(), '=');
}

// The records of one fixed-column statement, each followed by CR LF.
void expect_fixed(const Layout &l, int count, std::string &want, std::string &mask) {
    std::string line, lmask;
    int col = 0, pos = 0, next = 0;
    auto put = [&](const std::string &s, const std::string &m) {
        line.append(std::size_t(col) - line.size(), ' ');
        lmask.append(std::size_t(col) - lmask.size(), '=');
        line += s;
        lmask += m;
        col += int(s.size());
    };
    for (;;) {
        if (pos == l.size) {
            if (next == count)
                break;
            want += line + "\r\n";
            mask += lmask + "==";
            line.clear(), lmask.clear();
            col = 0;
            pos = l.rev;
            continue;
        }
        const Tok &t = l.toks[pos];
        if (t.k == 'X') {
            col += t.w;
        } else if (t.k == 'L') {
            put(t.lit, std::string(std::strlen(t.lit), '='));
        } else {
            if (next == count)
                break;
            std::string f, m;
            expect_field(t, items[next++], f, m);
            put(f, m);
        }
        ++pos;
    }
    want += line + "\r\n";
    mask += lmask + "==";
}

// A free-form record in a file: no carriage control, a new line before an item that would
// pass column 80 once the line holds two characters.
void expect_list(int count, std::string &want, std::string &mask) {
    std::string line, lmask;
    for (int i = 0; i < count; ++i) {
        const rio::Item &it = items[i];
        std::string f, m;
        if (it.kind == rio::Kind::text) {
            f.assign(it.chars, std::size_t(it.len));
        } else if (it.kind == rio::Kind::int32) {
            f = oracle::edit_i(it.i, 12);
        } else {
            int w = it.kind == rio::Kind::single ? 15 : 25;
            if (std::isfinite(it.x))
                f = oracle::general(it.x, it.kind == rio::Kind::single);
            else
                m = std::string(w, '?'), f = std::string(w, ' ');
        }
        if (m.empty())
            m = std::string(f.size(), '=');
        if (line.size() >= 2 && line.size() + f.size() > 80) {
            want += line + "\r\n";
            mask += lmask + "==";
            line.clear(), lmask.clear();
        }
        line += f;
        lmask += m;
    }
    want += line + "\r\n";
    mask += lmask + "==";
}

// ---- the statements, with their item counts known at run time ---------------------------

template <std::size_t... K> void write_fmt_n(const rio::Format &f, std::index_sequence<K...>) {
    rio::write_fmt(UNIT, f, {items[K]...});
}
template <std::size_t... K> void write_list_n(std::index_sequence<K...>) {
    rio::write_list(UNIT, {items[K]...});
}

template <std::size_t... N>
void write_fmt_count(const rio::Format &f, int count, std::index_sequence<N...>) {
    ((count == int(N) ? write_fmt_n(f, std::make_index_sequence<N>()) : void()), ...);
}
template <std::size_t... N> void write_list_count(int count, std::index_sequence<N...>) {
    ((count == int(N) ? write_list_n(std::make_index_sequence<N>()) : void()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    fuzz::Bytes in{data, size};
    const Layout l = layout(in.byte() % 14);
    int count = l.items;
    if (l.variable && in.byte() % 2)
        count = in.byte() % ITEMS_MAX;

    // items suited to the descriptors they meet, reversion included
    for (int i = 0, pos = 0; i < count; ++pos) {
        if (pos == l.size)
            pos = l.rev;
        const Tok &t = l.toks[pos];
        if (t.k == 'A')
            items[i] = text(in, i), ++i;
        else if (t.k == 'F' || t.k == 'I' || t.k == 'E')
            items[i] = number(in), ++i;
    }
    std::string want, mask;
    expect_fixed(l, count, want, mask);

    rio::connect(UNIT, "edit.out");
    write_fmt_count(*l.fmt, count, std::make_index_sequence<ITEMS_MAX + 1>());

    // then a free-form record of up to 8 items of any type
    const int listed = in.byte() % 9;
    for (int i = 0; i < listed; ++i)
        items[i] = in.byte() % 4 == 0 ? text(in, i) : number(in);
    expect_list(listed, want, mask);
    write_list_count(listed, std::make_index_sequence<9>());
    fuzz::end_session();

    const std::string got = fuzz::file("edit.out");
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = mask[i] == '?' ? got[i] != '\r' && got[i] != '\n' : got[i] == want[i];
    if (!same)
        fuzz::fail("the record differs from its fields:", "\ngot:  " + got + "\nwant: " + want);
    return 0;
}
