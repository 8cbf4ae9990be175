// The models of O-C against epoch: a correction of the ephemeris (linear), a steady period
// change (quadratic), the light-time effect of a third body on an eccentric orbit (Irwin's
// formula), and the last two together.
#pragma once
#include "reduce.h"
#include <Eigen/Dense>
#include <string>
#include <vector>

namespace ocfit {

enum class Model { linear, quadratic, lite, lite_quadratic };
constexpr Model ALL_MODELS[] = {Model::linear, Model::quadratic, Model::lite,
                                Model::lite_quadratic};
const char *model_name(Model m);
bool model_from_name(const std::string &name, Model &m);

// The fitted parameters: corrections of M0 and P, Q, and the third body's orbit.
enum Parameter { M0, P, Q, A, P3, ECC, OMEGA, T3, PARAMETERS };
using Vector = Eigen::Matrix<double, PARAMETERS, 1>;
using Matrix = Eigen::Matrix<double, PARAMETERS, PARAMETERS>;
const char *parameter_name(int p); // M0, P, Q, A, P3, e, omega, T3
bool has_parameter(Model m, int p);
bool has_lite(Model m);
bool has_quadratic(Model m);
int parameter_count(Model m);

// Irwin's light-time term at time t: A [ (1 - e^2) / (1 + e cos v) sin(v + omega) + e sin omega ],
// v the true anomaly of the orbit with period P3 and periastron passage T3.
double lite_term(double t, double A, double P3, double e, double omega, double T3);
// The eccentric anomaly for the mean anomaly M (radians) and eccentricity 0 <= e < 1.
double eccentric_anomaly(double M, double e);

// The model's O-C of a point: p[M0] + p[P] E + p[Q] E^2 + the light-time term at the
// point's calculated time. p holds the corrections of M0 and P (not the elements) and
// omega in radians.
double model_oc(const Vector &p, Model m, double E, double tcalc);

} // namespace ocfit
