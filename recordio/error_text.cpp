// Message texts of the error numbers, built into the program.
#include "error_numbers.h"

namespace rio {

const char *error_text(int err) {
    switch (err) {
    case end_of_file: return "end of file encountered";
    case cannot_create: return "the file cannot be created";
    case no_separator: return "invalid value: not followed by a separator";
    case bad_number: return "invalid character or too many digits in a number";
    case read_only_write: return "the file can only be read";
    case zero_repeat: return "repeat count of zero";
    case not_connected: return "the unit is connected to no file";
    case too_many_files: return "too many open files";
    case no_directory: return "the file's directory does not exist";
    case old_missing: return "the file does not exist";
    case access_denied: return "access to the file denied";
    case write_failed: return "the data cannot be written (device full or failing)";
    case integer_range: return "the number is out of the range of an integer";
    case backup_failed: return "cannot make the numbered backup";
    case format_literal_input: return "a literal in the format of a read";
    case format_scale: return "scale factor out of range";
    case format_nesting: return "format groups nested too deep";
    case format_no_data: return "format has no data descriptor to repeat";
    case format_syntax: return "invalid record format";
    case format_item_kind: return "item does not suit its format descriptor";
    default: return "input/output error";
    }
}

} // namespace rio
