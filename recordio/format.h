// Record formats: parsed once (at compile time for the program's constant formats) and
// walked against the items of one fixed-column statement.
#pragma once
#include "error_numbers.h"
#include <cstdint>

namespace rio {

constexpr int FORMAT_NODES_MAX = 64;    // descriptors and parentheses of one format
constexpr int FORMAT_LITERAL_MAX = 128; // characters of all its literals together
constexpr int FORMAT_DEPTH_MAX = 9;     // groups nested inside the outer parentheses
constexpr int FORMAT_COUNT_MAX = 32767; // repeat and group counts, nX and kP
constexpr int FORMAT_WIDTH_MAX = 999;   // w and d of a data descriptor

enum class Op : std::uint8_t { A, F, E, I, X, P, literal, open, close };

// One parsed descriptor. Its fields by kind:
//   A, F, E, I: rep = repeat count, w = width (A without width: -1), d = digits;
//   X: w = columns; P: w = scale factor; literal: w = offset into the pool, d = length;
//   open: rep = group count, d = index of its close; close: d = index of its open.
struct Node {
    Op op = Op::X;
    std::int16_t rep = 1;
    std::int16_t w = 0;
    std::int16_t d = 0;
};

class Format {
  public:
    constexpr explicit Format(const char *text) : text_(text) { parse(); }
    constexpr bool valid() const { return err_ == 0; }
    constexpr const char *text() const { return text_; }
    // 0, format_syntax or format_nesting.
    constexpr int error() const { return err_; }

    constexpr int size() const { return count_; }
    constexpr const Node &node(int i) const { return nodes_[i]; }
    constexpr const char *literal(const Node &n) const { return lit_ + n.w; }
    // Where the walk resumes when the format is used up with items left: the opening
    // parenthesis of the last top-level group, or the start.
    constexpr int reversion() const { return reversion_; }
    // No groups and no scale factor: the walk goes straight through the nodes.
    constexpr bool flat() const { return flat_; }

  private:
    const char *text_;
    Node nodes_[FORMAT_NODES_MAX]{};
    char lit_[FORMAT_LITERAL_MAX]{};
    int count_ = 0;
    int lit_len_ = 0;
    int reversion_ = 0;
    int err_ = 0;
    bool flat_ = true;

    static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
    static constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
    static constexpr const char *skip_blanks(const char *p) {
        while (*p == ' ')
            ++p;
        return p;
    }
    // Unsigned decimal number at p, -1 when there is none or it exceeds limit.
    static constexpr int number(const char *&p, int limit) {
        if (!is_digit(*p))
            return -1;
        int v = 0;
        while (is_digit(*p)) {
            v = v * 10 + (*p++ - '0');
            if (v > limit)
                return -1;
        }
        return v;
    }

    constexpr bool add(Op op, int rep, int w, int d) {
        if (count_ == FORMAT_NODES_MAX) {
            err_ = format_syntax;
            return false;
        }
        nodes_[count_++] = Node{op, std::int16_t(rep), std::int16_t(w), std::int16_t(d)};
        if (op == Op::open || op == Op::P)
            flat_ = false;
        return true;
    }

    // Parses the whole text; on failure err_ is set and the nodes are not to be used.
    constexpr void parse() {
        const char *p = skip_blanks(text_);
        if (*p++ != '(') {
            err_ = format_syntax;
            return;
        }
        int open[FORMAT_DEPTH_MAX]{};
        int depth = 0;
        bool sep_due = false; // an item was just parsed: "," or ")" must follow
        bool after_comma = false;
        for (;;) {
            p = skip_blanks(p);
            char c = upper(*p);
            if (c == ')') {
                if (after_comma)
                    break;
                ++p;
                if (depth == 0) {
                    if (*skip_blanks(p) != '\0')
                        break;
                    return;
                }
                int o = open[--depth];
                nodes_[o].d = std::int16_t(count_);
                if (!add(Op::close, 1, 0, o))
                    return;
                sep_due = true;
                continue;
            }
            if (c == ',') {
                if (!sep_due)
                    break;
                ++p;
                sep_due = false;
                after_comma = true;
                continue;
            }
            if (sep_due)
                break;
            after_comma = false;

            // A count or, before P, a signed scale factor.
            bool minus = false, sign = false;
            if (c == '+' || c == '-') {
                minus = c == '-';
                sign = true;
                p = skip_blanks(p + 1);
            }
            const char *q = p;
            int n = number(p, FORMAT_COUNT_MAX);
            bool has_n = q != p;
            if (has_n && n < 0)
                break;
            p = skip_blanks(p);
            c = upper(*p);
            if (sign && c != 'P')
                break;
            if (has_n && n == 0 && c != 'P')
                break;
            int rep = has_n ? n : 1;

            if (c == '(') {
                ++p;
                if (depth == FORMAT_DEPTH_MAX) {
                    err_ = format_nesting;
                    return;
                }
                if (depth == 0)
                    reversion_ = count_;
                open[depth++] = count_;
                if (!add(Op::open, rep, 0, 0))
                    return;
                continue;
            }
            if (c == 'A' || c == 'I' || c == 'F' || c == 'E') {
                ++p;
                int w = number(p, FORMAT_WIDTH_MAX);
                int d = 0;
                if (c == 'A' && w < 0 && !is_digit(*p))
                    w = -1;
                else if (w <= 0)
                    break;
                if (c == 'F' || c == 'E') {
                    if (*p++ != '.')
                        break;
                    d = number(p, FORMAT_WIDTH_MAX);
                    if (d < 0)
                        break;
                }
                Op op = c == 'A' ? Op::A : c == 'I' ? Op::I : c == 'F' ? Op::F : Op::E;
                if (!add(op, rep, w, d))
                    return;
                sep_due = true;
                continue;
            }
            if (c == 'X') {
                ++p;
                if (!add(Op::X, 1, rep, 0))
                    return;
                sep_due = true;
                continue;
            }
            if (c == 'P') {
                ++p;
                if (!has_n)
                    break;
                if (!add(Op::P, 1, minus ? -n : n, 0))
                    return;
                // A comma after kP may be left out (1PE15.4).
                p = skip_blanks(p);
                if (*p == ',')
                    ++p;
                after_comma = *p != ')';
                continue;
            }
            if (c == '\'' || c == '"') {
                if (has_n)
                    break;
                char quote = *p++;
                int start = lit_len_;
                for (;;) {
                    if (*p == '\0')
                        break;
                    if (*p == quote) {
                        if (p[1] != quote)
                            break;
                        ++p; // a doubled quote stands for one
                    }
                    if (lit_len_ == FORMAT_LITERAL_MAX) {
                        err_ = format_syntax;
                        return;
                    }
                    lit_[lit_len_++] = *p++;
                }
                if (*p++ != quote)
                    break;
                if (!add(Op::literal, 1, start, lit_len_ - start))
                    return;
                sep_due = true;
                continue;
            }
            break;
        }
        err_ = format_syntax;
    }
};

// One data descriptor as the walk hands it out: letter 'A', 'F', 'E' or 'I', width
// (-1 for A without width), digits and the scale factor in force.
struct DataEdit {
    char letter;
    int w;
    int d;
    int k;
};

// The letter of a data descriptor's node (the first four kinds of node).
constexpr char data_letter(Op op) {
    return "AFEI"[static_cast<int>(op)];
}

// What the walk asks the statement to do next.
struct Step {
    enum Kind : std::uint8_t { data, literal, skip, next_record, done, error };
    Kind kind;
    DataEdit edit{};            // data
    const char *text = nullptr; // literal: its characters
    int n = 0;                  // literal: length; skip: columns; error: error number
};

// The walk of one statement through a valid format; a fixed-depth stack of open groups.
class FormatWalker {
  public:
    explicit FormatWalker(const Format &f) : f_(f) {}
    // With more_items: carries the walk to the next data descriptor, handing out the
    // literals and column moves met on the way, a next_record at reversion, or an error
    // (format_no_data; format_scale for an E field with the scale factor out of range).
    // Without: hands out literals and moves until the next data descriptor or the end of
    // the format, then done.
    Step next(bool more_items);

  private:
    // Steps without a data descriptor after which the walk gives up: only a format of
    // nested counts around nothing but literals and moves gets there.
    static constexpr long IDLE_MAX = 1L << 24;

    const Format &f_;
    long idle_ = 0;
    int pc_ = 0;
    int rep_left_ = 0;
    int scale_ = 0;
    bool data_seen_ = false;
    int depth_ = 0;
    int open_[FORMAT_DEPTH_MAX]{};
    int left_[FORMAT_DEPTH_MAX]{};
};

} // namespace rio
