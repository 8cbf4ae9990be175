// Menu choices of the program shell.
#pragma once
#include "recordio/text.h"

// Choice 11: one comment line of the user's into the results log.
void choice_comment(rio::Text<60> &comment);
