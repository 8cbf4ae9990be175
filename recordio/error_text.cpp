// Message texts of the error numbers, built into the program.
#include "error_numbers.h"
#include <cerrno>

namespace rio {

// Maps an error number to the two constant strings that the report joins into its first line: what
// went wrong, and what the user can do about it. The first depends on the number alone; the second
// looks at the system's reason before the number. Both are string literals, so nothing is
// allocated or freed while a failing run is being reported.
const char *error_text(int err) {
    switch (err) {
    case end_of_file:
        return "end of file encountered";
    case cannot_create:
        return "the file cannot be created";
    case no_separator:
        return "invalid value: not followed by a separator";
    case bad_number:
        return "invalid character or too many digits in a number";
    case read_only_write:
        return "the file can only be read";
    case zero_repeat:
        return "repeat count of zero";
    case not_connected:
        return "the unit is connected to no file";
    case too_many_files:
        return "too many open files";
    case no_directory:
        return "the file's directory does not exist";
    case old_missing:
        return "the file does not exist";
    case access_denied:
        return "access to the file denied";
    case write_failed:
        return "the data cannot be written";
    case integer_range:
        return "the number is out of the range of an integer";
    case backup_failed:
        return "cannot make the numbered backup";
    case held_elsewhere:
        return "another session is writing this log";
    case reading_log:
        return "the file is the log this session is writing";
    case no_name:
        return "no file name given";
    case format_literal_input:
        return "a literal in the format of a read";
    case format_scale:
        return "scale factor out of range";
    case format_nesting:
        return "format groups nested too deep";
    case format_no_data:
        return "format has no data descriptor to repeat";
    case format_syntax:
        return "invalid record format";
    case format_item_kind:
        return "item does not suit its format descriptor";
    // A number without its own case, ok included, still gets a text, so the result can go straight
    // to a %s.
    default:
        return "input/output error";
    }
}

const char *error_hint(int err, int reason) {
    // The reason is tested before the number and overrides its advice: cannot_create with ENOSPC
    // asks for room, with EACCES for a writable directory. compose passes 0 for errors outside its
    // list of system failures, which leaves the choice to the switch.
    if (reason == EISDIR)
        return "name a file, not a directory";
    if (reason == ENOSPC || reason == EDQUOT)
        return "make room on the device or work on another one";
    switch (err) {
    case cannot_create:
        return "work in a directory you may write";
    case read_only_write:
        return "make the file writable or work in another directory";
    case too_many_files:
        return "close files that other programs hold open";
    case no_directory:
        return "check the directory in the name";
    case old_missing:
        return "check the name";
    case access_denied:
        return "check the file's permissions";
    case backup_failed:
        return "make the directory writable or move the old log away";
    case held_elsewhere:
        return "end that session or work in another directory";
    case reading_log:
        return "name another file";
    case no_name:
        return "type one, in quotes if it holds a slash";
    // compose tests the first character and drops the separator when it is the terminator;
    // write_failed with EIO ends here.
    default:
        return "";
    }
}

} // namespace rio
