// Answers typed at a terminal that cannot be taken are asked again instead of ending the
// run. Internal to the record layer.
#pragma once
#include "item.h"
#include <initializer_list>
#include <string>

namespace rio::answer {

// Writes the refusal of an answer to standard error, its message and then a hint, each
// on lines of at most 80 characters, and shows the prompt of the read again.
void refuse(const char *message, const char *hint);

// A console read, kept so that it can be asked again: the targets' values before it.
class Retry {
  public:
    // Only a plain console read while a person types is asked again.
    Retry(int unit, bool plain, std::initializer_list<Target> targets);
    // When err is a fault of the typed answer and the read is one to ask again: refuses
    // the answer (the first line of its error report, a hint), discards the rest of its
    // line, gives the targets back their values and asks again; true then.
    bool refused(int err);

  private:
    bool active_ = false;
    std::initializer_list<Target> targets_;
    std::string saved_;
};

} // namespace rio::answer
