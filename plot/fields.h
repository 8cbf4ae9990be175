// Numbers of the log's records, read with the record layer's field readers: every free-
// form item and every fixed-column field stands in columns that the item's type fixes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plot {

// The w columns from column c (counted from 0) of a line, as an input field: columns
// beyond the end of the line read as blanks. False when the field is not a number.
bool real_field(const std::string &line, int c, int w, double &x);
bool int_field(const std::string &line, int c, int w, std::int32_t &v);
// The characters of a text item at column c.
bool text_at(const std::string &line, int c, std::string_view text);

// A number typed on the command line, read as a free-standing F field.
bool real_argument(const char *text, double &x);

} // namespace plot
