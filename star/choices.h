// Choice 1: the current star from an ephemeris file or from the keyboard.
#pragma once
#include "recordio/text.h"
#include "star/star.h"

// The current star from an ephemeris file or from the keyboard ("0"), echoed to the
// results log and the console.
void choice_ephemeris(Ephemeris &star, rio::Text<14> &fileName);
