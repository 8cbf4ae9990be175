// The console output: carriage control, the line that stays open after each record, and
// what a terminal adds: the records' characters shown in the terminal's own character set,
// the open line handed to the line editor as its prompt, and the line that the typed Enter
// has already ended.
#include "console.h"
#include "charset.h"
#include "line_editor.h"
#include "typed_lines.h"
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <unistd.h>

namespace rio {
namespace {

bool line_open = false;  // a record was shown and no line end has closed it yet
bool fresh_line = false; // the typed Enter has ended the line: the cursor is at its start

const Charset *records_set = nullptr; // the character set of the records, when given

// What the terminals are, found once at the first use of the console.
bool looked = false;
bool utf8_locale = false;      // the locale's character set is UTF-8
bool utf8_screen = false;      // standard output is a terminal with a UTF-8 character set
bool typed = false;            // standard input and output are terminals
bool editing = false;          // line editing runs
std::FILE *typed_in = nullptr; // the lines typed, when a person types

// The open line's text, kept while a person types: the prompt of the coming read. While
// line editing runs it is held back, and the line editor shows it as its prompt (and again
// at each redraw), so it reaches the screen once. Everything up to the last line break of
// a record is shown at once.
constexpr int HELD_MAX = 4096;
char held[HELD_MAX];
int held_len = 0;
char asked[HELD_MAX]; // the prompt of the read under way
int asked_len = 0;
char prompt[3 * HELD_MAX + 1]; // the held text as shown: a character may take three bytes

bool text_answer = false; // the coming console read takes one text

void look() {
    if (looked)
        return;
    looked = true;
    // pipes and files take neither the locale nor the library: nothing here to pay for
    if (!isatty(STDOUT_FILENO))
        return;
    std::setlocale(LC_CTYPE, "");
    utf8_locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    utf8_screen = utf8_locale;
    if (isatty(STDIN_FILENO)) {
        typed = true;
        editing = line_editor::open();
        typed_in = typed_lines::open(editing);
    }
}

// The bytes as the screen shows them: on a UTF-8 terminal the characters of the records'
// set in UTF-8, every byte as it is otherwise. Returns the number of bytes put in out.
int screen_bytes(const char *bytes, int n, char *out) {
    if (!utf8_screen || !records_set) {
        std::memcpy(out, bytes, static_cast<std::size_t>(n));
        return n;
    }
    int m = 0;
    for (int i = 0; i < n; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80)
            out[m++] = bytes[i];
        else
            m += utf8_of(*records_set, b, out + m);
    }
    return m;
}

void put_screen(const char *bytes, int n) {
    char out[3 * 256];
    while (n > 0) {
        int part = n < 256 ? n : 256;
        int m = screen_bytes(bytes, part, out);
        std::fwrite(out, 1, static_cast<std::size_t>(m), stdout);
        bytes += part;
        n -= part;
    }
}

// Shows the text held back for the line editor; without line editing it has been shown.
void show_held() {
    if (editing)
        put_screen(held, held_len);
    held_len = 0;
}

bool is_break(char c) {
    return c == '\r' || c == '\n' || c == '\f';
}

// Keeps the open line's text, up to the room there is.
void keep_open(const char *bytes, int n) {
    int room = HELD_MAX - held_len;
    int kept = n < room ? n : room;
    std::memcpy(held + held_len, bytes, static_cast<std::size_t>(kept));
    held_len += kept;
}

} // namespace

namespace console {

int carriage_prefix(char c, char *out) {
    int n = 0;
    if (c == '&')
        return 0; // not even the CR
    out[n++] = '\r';
    if (c == '+')
        return n;
    int feeds = 1;
    if (c == '0')
        feeds = 2;
    else if (c >= '2' && c <= '9')
        feeds = c - '0' + 1;
    out[n++] = '\n';
    if (c == '1') {
        out[n++] = '\f';
        return n;
    }
    for (int i = 1; i < feeds; ++i)
        out[n++] = '\n';
    return n;
}

void use_charset(const Charset &cs) {
    records_set = &cs;
}

const Charset *charset() {
    return records_set;
}

bool show(const char *bytes, int n) {
    look();
    // the Enter typed has ended the line already: the record's own line break would leave
    // an empty line under the answer
    if (fresh_line && n >= 2 && bytes[0] == '\r' && bytes[1] == '\n') {
        bytes += 2;
        n -= 2;
    }
    fresh_line = false;
    line_open = true;
    int open_from = n; // the open line's text starts after the last line break
    while (open_from > 0 && !is_break(bytes[open_from - 1]))
        --open_from;
    if (!editing) {
        put_screen(bytes, n);
        if (typed) {
            if (open_from > 0)
                held_len = 0;
            keep_open(bytes + open_from, n - open_from);
        }
        return std::fflush(stdout) == 0 && !std::ferror(stdout);
    }
    if (open_from > 0) {
        show_held();
        put_screen(bytes, open_from);
    }
    int rest = n - open_from;
    if (held_len + rest > HELD_MAX)
        show_held(); // too long to be a prompt: shown as it is
    if (rest > HELD_MAX) {
        put_screen(bytes + open_from, rest);
        rest = 0;
    }
    keep_open(bytes + open_from, rest);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

std::FILE *input() {
    look();
    return typed_in ? typed_in : stdin;
}

bool typing() {
    look();
    return typed_in != nullptr;
}

bool typing_utf8() {
    return typing() && utf8_locale;
}

void begin_answer() {
    std::memcpy(asked, held, static_cast<std::size_t>(held_len));
    asked_len = held_len;
}

void ask_again() {
    held_len = 0;
    keep_open(asked, asked_len);
    line_open = true;
    fresh_line = false;
    if (!editing) {
        put_screen(asked, asked_len);
        std::fflush(stdout);
    }
}

const char *take_prompt() {
    bool plain = false;
    for (int i = 0; i < held_len && !plain; ++i) {
        unsigned char c = static_cast<unsigned char>(held[i]);
        plain = c < 0x20 || c == 0x7F;
    }
    int m = 0;
    if (plain) {
        // a line the editor would show otherwise (control characters as ^X) stays as it is
        show_held();
        std::fflush(stdout);
    } else {
        m = screen_bytes(held, held_len, prompt);
        held_len = 0;
    }
    prompt[m] = '\0';
    // a byte that is no character of the locale (a letter in the C locale) makes the line
    // editor fail: it is shown as "?"
    std::mbstate_t state{};
    for (int i = 0; i < m;) {
        std::size_t k = std::mbrtowc(nullptr, prompt + i, static_cast<std::size_t>(m - i), &state);
        if (k == static_cast<std::size_t>(-1) || k == static_cast<std::size_t>(-2)) {
            prompt[i++] = '?';
            state = std::mbstate_t{};
        } else {
            i += k == 0 ? 1 : static_cast<int>(k);
        }
    }
    return prompt;
}

void line_typed(bool ended) {
    held_len = 0;
    if (ended) {
        line_open = false;
        fresh_line = true;
    }
}

void expect_answer(bool one_text) {
    text_answer = one_text;
}

bool file_name_answer() {
    return text_answer;
}

} // namespace console

void end_console_line() {
    show_held();
    if (line_open) {
        std::fwrite("\r\n", 1, 2, stdout);
        line_open = false;
    }
    std::fflush(stdout);
}

} // namespace rio
