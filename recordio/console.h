// The console: carriage control (the first character of a record chooses how the screen
// advances before the rest of the record is shown), and the bytes' way to the terminal.
#pragma once
#include <cstdio>

namespace rio {
struct Charset;
}

namespace rio::console {

// Writes the bytes that carriage-control character c puts before a record's text into
// out (at most 11 bytes); returns their number.
int carriage_prefix(char c, char *out);

// The character set the records are held in, given by the program before its first
// record. On a UTF-8 terminal the records' bytes are then shown in UTF-8 and typed text is
// converted into the set; without it every byte passes as it is.
void use_charset(const Charset &cs);
const Charset *charset();

// Shows a record's bytes, carriage control included, and hands them to the device. On a
// UTF-8 terminal the characters of the records' set are shown in UTF-8; the bytes
// themselves stay as they are. False when the device refused them (errno tells why).
bool show(const char *bytes, int n);

// The stream the console input unit reads: the lines typed at the terminal when a person
// types (standard input and output are terminals), standard input otherwise.
std::FILE *input();

// Standard input and output are both terminals: a person types the answers.
bool typing();
// A person types at a terminal whose locale's character set is UTF-8.
bool typing_utf8();

// The coming console read takes one text (a file name, a name, an answer): Tab completes
// file names there, and is an ordinary separator at reads of numbers.
void expect_answer(bool one_text);
bool file_name_answer();

// A console read begins: the open line is its prompt, asked again when an answer to it is
// refused.
void begin_answer();
// Shows the prompt of the read again, on the line after the refusal.
void ask_again();

// The open line's text, as the screen shows it, taken over by the line editor as its
// prompt; the console shows it no more. Empty when nothing is held back.
const char *take_prompt();
// A line typed at the terminal has been taken; ended says that its Enter ended the line
// on the screen, so the next record starts there without a line break of its own.
void line_typed(bool ended);

} // namespace rio::console
