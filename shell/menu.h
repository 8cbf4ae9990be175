// The menu head of eclipta.
#pragma once
#include "star/star.h"
#include <cstdint>

// Rewinds units 2 and 3, shows the menu with the current star and reads the choice.
void menu_head(const Ephemeris &star, std::int32_t &choice);
