// Character level of the record layer, shared by free-form and fixed-column records.
// Columns count from 0; on the console output column 0 holds the carriage-control
// character. Errors are returned as error numbers (0 = success) so that reads with end
// handling can turn them into a failure indication.
#pragma once

namespace rio::rec {

// Output: a record is built in the unit's record buffer and handed on at its end.
void begin_out(int unit);
int column(int unit);       // the column of the next character
void put(int unit, char c); // at the column, then the column advances
void put(int unit, const char *s, int n);
int end_out(int unit); // file: CR LF appended; console: carriage control, output flushed

// Input: one line at a time, read as a stream (lines may be of any length).
int begin_in(int unit);  // positions at the start of the next line: 0, end_of_file or not_connected
int get(int unit);       // next character of the line; a blank for every column beyond its end
void end_in(int unit);   // discards the rest of the current line
int next_line(int unit); // discards the rest of the line and begins the next one

constexpr int LINE_END = -2;
constexpr int END_OF_FILE = -1;
int peek(int unit);     // current character, LINE_END at the end of a line, END_OF_FILE
void advance(int unit); // steps over the current character (over a line end: into the next line)

} // namespace rio::rec
