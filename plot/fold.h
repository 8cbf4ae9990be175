// The fold subcommand: the phase diagram of every list of choice 9.
#pragma once
#include "log.h"
#include "output.h"
#include <string>

namespace plot {

// The phase, within the list's 0 to 2, of the calculated minimum nearest to the list's
// mean time: 1 when the mean time lies half a period or more after M0. -1 without a period.
double mean_minimum_phase(const FoldList &f);

std::string fold_table(const FoldList &f);
std::string fold_script(const FoldList &f, const Output &o, const std::string &table,
                        const std::string &picture);
void write_fold(const Log &log, const Output &o, Written &w);

} // namespace plot
