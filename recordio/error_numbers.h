// Error numbers of the record layer; the number identifies the message of the error report.
#pragma once

namespace rio {

enum Err : int {
    ok = 0,
    end_of_file = 94,           // plain read past the last record; console input ended
    cannot_create = 102,        // a file cannot be created for another reason
    no_separator = 112,         // free-form value not followed by a separator
    bad_number = 113,           // digit string over 30 digits; invalid character in a number field
    read_only_write = 125,      // writing to a file that could only be opened for reading
    zero_repeat = 126,          // repeat count of 0 in free-form input
    not_connected = 139,        // rewinding or reading a unit connected to no file
    too_many_files = 142,       // too many open files
    no_directory = 145,         // a file cannot be created: its directory does not exist
    old_missing = 151,          // a file with status old does not exist
    access_denied = 159,        // access to the file denied
    write_failed = 160,         // the device refused the data (for example a full disk)
    integer_range = 161,        // a number read into a 32-bit integer lies outside its range
    backup_failed = 162,        // the old contents of a log cannot be kept as a numbered backup
    held_elsewhere = 163,       // another run holds the log
    reading_log = 164,          // a read of a file that the run writes as its log
    no_name = 165,              // a connection to an empty file name
    format_literal_input = 170, // a literal in the format of a read
    format_scale = 171,         // scale factor out of range for an E field
    format_nesting = 172,       // a tenth level of nested groups
    format_no_data = 173,       // format reverts with items left but no data descriptor
    format_syntax = 174,        // a record format that cannot be parsed
    format_item_kind = 175,     // an item whose type does not suit its descriptor
};

// Built-in message text of an error number; never null.
const char *error_text(int err);
// What the user can do about the error, given the system's reason (errno, or 0); empty
// when the text says it all.
const char *error_hint(int err, int reason);

} // namespace rio
