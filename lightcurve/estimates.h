// The routines of choice 12: the comparison stars, the conversion of a step estimate and
// the time of an estimate.
#pragma once
#include "recordio/text.h"
#include "star/star.h"
#include <array>
#include <cstdint>

// Magnitudes of the comparison stars a to o; position k belongs to the k-th letter.
using ComparisonTable = std::array<double, 15>;

enum StarcompStatus : std::int32_t {
    starcomp_found = 0, // the table holds the star's magnitudes
    starcomp_missing,   // no entry of the star (the message is written)
    starcomp_unreadable // the star's entry has no 15 readable magnitudes (message written)
};

// search_starcomp: the star's entry in "starcomp" on unit 4, searched from the unit's
// current record; one "szukam" record on the console per entry read.
//
// Given:    star    nameWord1 and nameWord2 are sought (exactly, letter case included)
// Returned: table   the magnitudes of the last entry read; a slash ending a short list
//                   leaves the positions after it as they were
//           status  starcomp_found, starcomp_missing or starcomp_unreadable
void search_starcomp(const Ephemeris &star, ComparisonTable &table, std::int32_t &status);

enum EstimateStatus : std::int32_t {
    estimate_ok = 0,
    estimate_no_star,  // a step needs a comparison star, and no letter a-o has named one yet
    estimate_zero_sum, // step1 + step2 = 0 with both steps nonzero
};

// convert_estimate: the magnitude of the step estimate "letter1 step1 v step2 letter2".
//
// Given:    table           magnitudes of the comparison stars
//           letter1, step1  first comparison star and steps from it
//           letter2, step2  second comparison star and steps from it
//           index1, index2  positions (1..15) named by the last letters a-o; 0 for none
// Returned: index1, index2  set by a letter a-o; another character leaves its index
//           magnitude       step1 = 0: star 1; step2 = 0: star 2; otherwise
//                           (m1 step2 + m2 step1) / (step1 + step2); untouched unless ok
//           status          estimate_ok, estimate_no_star or estimate_zero_sum
void convert_estimate(const ComparisonTable &table, const rio::Text<1> &letter1,
                      const std::int32_t &step1, const rio::Text<1> &letter2,
                      const std::int32_t &step2, std::int32_t &index1, std::int32_t &index2,
                      double &magnitude, std::int32_t &status);

// first_estimate_time: the heliocentric Julian Date of the first estimate of a night.
//
// Given:    year, month, day      the date in UT (day may carry a fraction)
//           hour, minute, second  the time in UT
//           RArad, DECrad         the star's position, radians
// Returned: estimateTime          HJD of the estimate
//           previousHours         the UT in decimal hours, for the next estimate
void first_estimate_time(const std::int32_t &year, const std::int32_t &month, const double &day,
                         const double &hour, const double &minute, const double &second,
                         const double &RArad, const double &DECrad, double &estimateTime,
                         double &previousHours);

// next_estimate_time: the time of the next estimate from its UT alone; an earlier hour
// than the previous one lies after midnight. The heliocentric correction of the first
// estimate is carried on.
//
// Given:    hour, minute, second  the UT of the next estimate
// Returned: estimateTime          advanced by the hours since the previous estimate
//           previousHours         the UT of this estimate in decimal hours
void next_estimate_time(const double &hour, const double &minute, const double &second,
                        double &estimateTime, double &previousHours);
