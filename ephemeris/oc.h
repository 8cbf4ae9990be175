// The pieces of choice 5: the two sources, the reading of observation files, the
// reduction of one minimum with its lines, and the linear correction.
#pragma once
#include "linear_fit.h"
#include "recordio/text.h"
#include "star/star.h"

// Keyboard source: one minimum typed by the user (0 stands for Mlast).
void oc_keyboard(const Ephemeris &star, double &Mlast);
// File source: every minimum of an observation file, then the linear correction.
void oc_file(Ephemeris &star, const rio::Text<14> &fileName);

// The layouts of observation files: 0 time only, 1 time and type, 2 and 3 the two
// database exports.
constexpr int LAST_LAYOUT = 3;
// Reads and drops the header records of the layout (plain reads).
void skip_headers(const double &layout);
// The number of header records skip_headers reads: 1 in layout 2, 2 in layout 3, else 0.
int header_records(const double &layout);

enum class Reading { minimum, passed_over, end };
// Reads the next data record of the layout from unit 3 and decodes its minimum type
// (1 primary, 2 secondary, 0 undetermined). Returns end at the end of the file, and at a
// record that cannot be read in layouts 0, 1 and 3; passed_over for such a record in
// layout 2, whose reading goes on with the next record. Mobs keeps its value when the
// record gives none.
void read_observation(const double &layout, double &Mobs, double &type, Reading &result);

enum class Source { keyboard, file };
// Reduces one minimum: epoch, O-C line, fit sums (file source only), and with q not zero
// the quadratic step and its O-C2 line. formed is false when the ephemeris cannot number
// Mobs (epoch_count): the console has been told, nothing else written, and the visit ends.
void reduce_minimum(const Ephemeris &star, const double &Mobs, const double &type,
                    const Source &source, FitSums &sums, bool &formed);

// The O-C line, on the console and in the results log; E is a single there in the log,
// and on the console too when singleOnConsole.
void write_oc_line(const double &oc, const double &E, const double &Mobs,
                   const bool &singleOnConsole);

// The fit of the file visit, shown with the question whether to apply it; on "t" the
// star takes the corrected M0 and P and the new ephemeris block goes to the results log.
void linear_correction(const FitSums &sums, Ephemeris &star);
