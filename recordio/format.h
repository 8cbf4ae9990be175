// Record formats: parsed once (at compile time for the program's constant formats) and
// walked against the items of one fixed-column statement.
// PLACEHOLDER: the editing-and-formats work replaces the private part; the public
// constructor and valid() stay as they are.
#pragma once

namespace rio {

class Format {
  public:
    constexpr explicit Format(const char *text) : text_(text) {}
    constexpr bool valid() const { return true; }
    constexpr const char *text() const { return text_; }

  private:
    const char *text_;
};

} // namespace rio
