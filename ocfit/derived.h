// The quantities of a fit as they are published: the elements, the period change, and
// the third body's orbit, each with its standard error.
#pragma once
#include "fit.h"
#include <string>
#include <vector>

namespace ocfit {

struct Quantity {
    std::string name, unit;
    double value = 0, error = 0;
    bool derived = false;
};

// The binary's mass for the minimal third mass: stated by the user, or assumed.
struct Mass {
    double value = 2.0; // solar masses
    bool stated = false;
};

// The values of the rows of a model, from its parameters: M0, P, Q (the elements, not
// the corrections), A, P3, e, omega (degrees), T3, then the derived ones.
std::vector<double> row_values(Model m, const Vector &p, const Elements &e, const Mass &mass);
// The names and units of those rows.
std::vector<Quantity> row_names(Model m);
// The rows with their values and the errors from the covariance (linear propagation).
std::vector<Quantity> quantities(const Fit &f, const Elements &e, const Mass &mass);

// The smallest third mass (sin i = 1) for the mass function f and the binary's mass.
double minimal_third_mass(double f, double M12);

} // namespace ocfit
