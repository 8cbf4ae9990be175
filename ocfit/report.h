// The analysis as text and tables: the report, the minima table, the parameter table.
#pragma once
#include "derived.h"
#include "sampling.h"
#include <optional>
#include <string>
#include <vector>

namespace ocfit {

struct Report {
    std::string star;
    Elements elements;
    const Minima *minima = nullptr;
    const Analysis *analysis = nullptr;
    Model model = Model::linear;
    Mass mass;
    std::optional<Sampled> sampled;
    double clip = 5;
};

const Fit &chosen(const Report &r);

// The printed report: the ephemeris and its time scale, the weights, the chosen model's
// parameters with their errors, the derived quantities, the statistics of all models and
// the preferred one.
std::string report_text(const Report &r);
// parameter,value,error,unit: one row per fitted or derived quantity, then the statistics.
std::string parameter_table(const Report &r);
// Every minimum: its source, time, type, E and O-C on the chosen ephemeris, error, the
// model's O-C, the residual, and whether the fit used it.
std::string minima_table(const Report &r);

// A value and its error with the decimals of two significant digits of the error.
std::string rounded(double value, double error);
std::string rounded_error(double value, double error);

// A number in plain decimals with sig significant digits (no exponent).
std::string plain(double x, int sig);

} // namespace ocfit
