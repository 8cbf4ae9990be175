// The console output's carriage control: the first character of a record chooses how
// the screen advances before the rest of the record is shown.
#pragma once

namespace rio::console {

// Writes the bytes that carriage-control character c puts before a record's text into
// out (at most 11 bytes); returns their number.
int carriage_prefix(char c, char *out);

} // namespace rio::console
