// The guard of the choices that divide by the period, in both editions.
#pragma once

// True when the period P is not zero; otherwise tells so on the console.
bool has_period(const double &P);
