/*
 * Announces the method on the console, then hands both output references to KWEE.
 */
#include "KWEE.h"
#include "choices.h"
#include "recordio/recordio.h"

void choice_kwee(double &Mlast, float &kweeError) {
    rio::write_list(rio::CONSOLE, {"metoda kwee"});
    KWEE(Mlast, kweeError);
}
