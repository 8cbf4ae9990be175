// A typed answer that cannot be taken: refused on standard error and asked again, so that
// a typo at the terminal does not end the session. Through pipes and files the same fault
// ends the run with the error report, as scripts expect.
#include "answer.h"
#include "console.h"
#include "error_numbers.h"
#include "record.h"
#include "recordio.h"
#include "report_line.h"
#include <cstdio>

namespace rio::answer {
namespace {

// What the person can do about each fault of a typed answer; null for the faults that
// still end the run.
const char *hint(int err, bool texts) {
    constexpr const char *quoted =
        "Type the answer again: a quoted text ends at its quote, a quote in it doubled.";
    constexpr const char *numbers =
        "Type the answer again: numbers, with a point for decimals, separated by blanks.";
    switch (err) {
    case no_separator:
        return texts ? quoted : numbers;
    case bad_number:
        return "Type the answer again: at most 30 digits before and after a number's point.";
    case zero_repeat:
        return "Type the answer again: a repeat count, as in 3*0, is 1 or more.";
    case integer_range:
        return "Type the answer again: a whole number from -2147483648 to 2147483647.";
    default:
        return nullptr;
    }
}

std::size_t size_of(const Target &t) {
    switch (t.kind) {
    case Kind::text:
        return static_cast<std::size_t>(t.len);
    case Kind::real:
        return sizeof(double);
    default:
        return 4;
    }
}

} // namespace

void refuse(const char *message, const char *hint) {
    std::fflush(stdout);
    emit(message);
    emit(hint);
    std::fflush(stderr);
    console::ask_again();
}

Retry::Retry(int unit, bool plain, std::initializer_list<Target> targets) : targets_(targets) {
    if (unit != CONSOLE || !console::typing())
        return;
    console::begin_answer();
    if (!plain)
        return; // the caller decides what a read with end handling meets
    active_ = true;
    for (const Target &t : targets_)
        saved_.append(static_cast<const char *>(t.p), size_of(t));
}

bool Retry::refused(int err) {
    bool texts = false;
    for (const Target &t : targets_)
        texts = texts || t.kind == Kind::text;
    const char *what = active_ ? hint(err, texts) : nullptr;
    if (!what)
        return false;
    char line[512];
    report_line(err, CONSOLE, true, line, sizeof line);
    rec::end_in(CONSOLE); // the rest of the typed line goes with the answer
    std::size_t at = 0;
    for (const Target &t : targets_) {
        saved_.copy(static_cast<char *>(t.p), size_of(t), at);
        at += size_of(t);
    }
    refuse(line, what);
    return true;
}

} // namespace rio::answer
