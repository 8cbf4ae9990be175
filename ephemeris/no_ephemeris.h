// The guard of the choices that divide by the period.
#pragma once
#include "star/star.h"

// True when the star has a period; otherwise tells so on the console.
bool has_period(const Ephemeris &star);
