// The name record of an ephemeris file (*.cat), as choice 1 of both programs and the programs
// beside them read it: its first 14 characters, whatever they are.
#pragma once
#include "recordio/format.h"

inline constexpr rio::Format NAME_RECORD{"(12A)"};
