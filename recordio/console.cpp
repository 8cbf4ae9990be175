// The console output: carriage control, the line that stays open after each record, and
// what a terminal adds: the letter shown in the terminal's own character set, and the open
// line handed to the line editor as its prompt.
#include "console.h"
#include "line_editor.h"
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <unistd.h>

namespace rio {
namespace {

bool line_open = false; // a record was shown and no line end has closed it yet

// What the terminals are, found once at the first use of the console.
bool looked = false;
bool utf8_screen = false;       // standard output is a terminal with a UTF-8 character set
std::FILE *edited = nullptr;    // the edited lines of the keyboard, when line editing runs

// While line editing runs, the text of the open line is held back: the line editor shows
// it as its prompt (and again at each redraw), so it reaches the screen once. Everything
// up to the last line break of a record is shown at once.
constexpr int HELD_MAX = 4096;
char held[HELD_MAX];
int held_len = 0;
char prompt[2 * HELD_MAX + 1]; // the held text as shown: the letter may take two bytes

bool text_answer = false; // the coming console read takes one text

void look() {
    if (looked)
        return;
    looked = true;
    // pipes and files take neither the locale nor the library: nothing here to pay for
    if (!isatty(STDOUT_FILENO))
        return;
    std::setlocale(LC_CTYPE, "");
    utf8_screen = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (isatty(STDIN_FILENO))
        edited = line_editor::open();
}

// The bytes as the screen shows them: the ISO 8859-2 letter 0xE6 (c acute) in UTF-8 on a
// UTF-8 terminal, every other byte as it is. Returns the number of bytes put in out.
int screen_bytes(const char *bytes, int n, char *out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        if (utf8_screen && static_cast<unsigned char>(bytes[i]) == 0xE6) {
            out[m++] = '\xC4';
            out[m++] = '\x87';
        } else {
            out[m++] = bytes[i];
        }
    }
    return m;
}

void put_screen(const char *bytes, int n) {
    if (!utf8_screen) {
        std::fwrite(bytes, 1, static_cast<std::size_t>(n), stdout);
        return;
    }
    char out[512];
    while (n > 0) {
        int part = n < 256 ? n : 256;
        int m = screen_bytes(bytes, part, out);
        std::fwrite(out, 1, static_cast<std::size_t>(m), stdout);
        bytes += part;
        n -= part;
    }
}

void show_held() {
    put_screen(held, held_len);
    held_len = 0;
}

bool is_break(char c) { return c == '\r' || c == '\n' || c == '\f'; }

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

bool show(const char *bytes, int n) {
    look();
    line_open = true;
    if (!edited) {
        put_screen(bytes, n);
        return std::fflush(stdout) == 0 && !std::ferror(stdout);
    }
    int open_from = n; // the open line's text starts after the last line break
    while (open_from > 0 && !is_break(bytes[open_from - 1]))
        --open_from;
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
    std::memcpy(held + held_len, bytes + open_from, static_cast<std::size_t>(rest));
    held_len += rest;
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

std::FILE *input() {
    look();
    return edited ? edited : stdin;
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
    // a byte that is no character of the locale (the letter in the C locale) makes the
    // line editor fail: it is shown as "?"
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

void expect_answer(bool one_text) { text_answer = one_text; }

bool file_name_answer() { return text_answer; }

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
