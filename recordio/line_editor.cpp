// Line editing through libedit, loaded only when the console is a terminal, so that pipes
// and files start without loading it (and the programs run where it is not installed).
// The library's own header gives the types; its functions are taken by name.
#include "line_editor.h"
#include "console.h"
#include <cerrno> // program_invocation_short_name
#include <cstring>
#include <dlfcn.h>
#include <histedit.h>
#include <sys/types.h>

namespace rio::line_editor {
namespace {

struct Library {
    decltype(&el_init) init;
    decltype(&el_set) set;
    decltype(&el_gets) gets;
    decltype(&el_insertstr) insert;
    decltype(&el_line) line;
    decltype(&el_cursor) cursor;
    decltype(&el_deletestr) erase;
    decltype(&_el_fn_complete) complete;
    decltype(&::history_init) new_history;
    decltype(&::history) history_call;
} lib;

EditLine *editor = nullptr;
History *answers = nullptr;
const char *prompt_text = "";

template <class F> bool take(void *handle, const char *name, F &f) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

bool load() {
    void *handle = dlopen(ECLIPTA_LIBEDIT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    if (take(handle, "el_init", lib.init) && take(handle, "el_set", lib.set) &&
        take(handle, "el_gets", lib.gets) && take(handle, "el_insertstr", lib.insert) &&
        take(handle, "el_line", lib.line) && take(handle, "el_cursor", lib.cursor) &&
        take(handle, "el_deletestr", lib.erase) && take(handle, "_el_fn_complete", lib.complete) &&
        take(handle, "history_init", lib.new_history) && take(handle, "history", lib.history_call))
        return true;
    dlclose(handle);
    return false;
}

char *prompt(EditLine *) {
    return const_cast<char *>(prompt_text);
}

// Tab completes file names where the answer is one text; in a line of numbers it is the
// separator it always was.
unsigned char tab(EditLine *e, int ch) {
    if (console::file_name_answer())
        return lib.complete(e, ch);
    return lib.insert(e, "\t") == 0 ? CC_REFRESH : CC_ERROR;
}

// Ctrl-D ends the input at an empty line, leaving the screen as a terminal does (the
// library's own key would show "^D"); in a line it deletes the character at the cursor.
unsigned char end_or_delete(EditLine *e, int) {
    const LineInfo *li = lib.line(e);
    if (li->buffer == li->lastchar)
        return CC_EOF;
    if (li->cursor == li->lastchar)
        return CC_ERROR;
    lib.cursor(e, 1);
    lib.erase(e, 1);
    return CC_REFRESH;
}

// Keeps an answer for recall, without its line end; empty answers are not kept.
void remember(const char *line, int len) {
    static char entry[4096];
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        --len;
    if (len == 0 || len >= static_cast<int>(sizeof entry))
        return;
    std::memcpy(entry, line, static_cast<std::size_t>(len));
    entry[len] = '\0';
    HistEvent ev;
    lib.history_call(answers, &ev, H_ENTER, entry);
}

} // namespace

bool open() {
    if (!load())
        return false;
    answers = lib.new_history();
    if (!answers)
        return false;
    HistEvent ev;
    lib.history_call(answers, &ev, H_SETSIZE, 1000);
    lib.history_call(answers, &ev, H_SETUNIQUE, 1); // the same answer twice in a row is kept once
    editor = lib.init(program_invocation_short_name, stdin, stdout, stderr);
    if (!editor)
        return false;
    // no ~/.editrc: the keys are the same for every observer
    lib.set(editor, EL_EDITOR, "emacs");
    lib.set(editor, EL_SIGNAL, 1); // the terminal is given back on an interrupt
    lib.set(editor, EL_PROMPT, prompt);
    lib.set(editor, EL_HIST, lib.history_call, answers);
    lib.set(editor, EL_ADDFN, "complete-or-tab", "complete a file name, or insert a tab", tab);
    lib.set(editor, EL_BIND, "^I", "complete-or-tab", static_cast<const char *>(nullptr));
    lib.set(editor, EL_ADDFN, "eof-or-delete", "end the input at an empty line", end_or_delete);
    lib.set(editor, EL_BIND, "^D", "eof-or-delete", static_cast<const char *>(nullptr));
    return true;
}

const char *get_line(const char *prompt, int &count) {
    prompt_text = prompt;
    count = 0;
    const char *line = lib.gets(editor, &count);
    if (!line || count <= 0)
        return nullptr; // Ctrl-D at an empty line: the end of the input
    remember(line, count);
    return line;
}

} // namespace rio::line_editor
