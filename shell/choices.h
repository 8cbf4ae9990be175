// Menu choices of the program shell.
#pragma once
#include "recordio/text.h"
#include "shell/star.h"

// Choice 1: the current star from an ephemeris file or from the keyboard ("0"), echoed to
// the results log and the console.
void choice_ephemeris(Ephemeris &star, rio::Text<14> &fileName);

// Choice 11: one comment line of the user's into the results log.
void choice_comment(rio::Text<60> &comment);
