// The console: carriage control (the first character of a record chooses how the screen
// advances before the rest of the record is shown), and the bytes' way to the terminal.
#pragma once
#include <cstdio>

namespace rio::console {

// Writes the bytes that carriage-control character c puts before a record's text into
// out (at most 11 bytes); returns their number.
int carriage_prefix(char c, char *out);

// Shows a record's bytes, carriage control included, and hands them to the device. On a
// UTF-8 terminal the letter 0xE6 is shown in UTF-8; the bytes themselves stay as they are.
// False when the device refused them (errno tells why).
bool show(const char *bytes, int n);

// The stream the console input unit reads: the lines edited at the terminal when line
// editing runs (standard input and output are terminals and the library is there),
// standard input otherwise.
std::FILE *input();

// The coming console read takes one text (a file name, a name, an answer): Tab completes
// file names there, and is an ordinary separator at reads of numbers.
void expect_answer(bool one_text);
bool file_name_answer();

// The open line's text, as the screen shows it, taken over by the line editor as its
// prompt; the console shows it no more. Empty when nothing is held back.
const char *take_prompt();

} // namespace rio::console
