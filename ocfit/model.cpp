#include "model.h"
#include <cmath>
#include <numbers>

namespace ocfit {

const char *model_name(Model m) {
    switch (m) {
    case Model::linear:
        return "linear";
    case Model::quadratic:
        return "quadratic";
    case Model::lite:
        return "lite";
    default:
        return "lite+quadratic";
    }
}

bool model_from_name(const std::string &name, Model &m) {
    for (Model x : ALL_MODELS)
        if (name == model_name(x)) {
            m = x;
            return true;
        }
    return false;
}

const char *parameter_name(int p) {
    static const char *names[] = {"M0", "P", "Q", "A", "P3", "e", "omega", "T3"};
    return names[p];
}

bool has_lite(Model m) {
    return m == Model::lite || m == Model::lite_quadratic;
}
bool has_quadratic(Model m) {
    return m == Model::quadratic || m == Model::lite_quadratic;
}

bool has_parameter(Model m, int p) {
    if (p == M0 || p == P)
        return true;
    if (p == Q)
        return has_quadratic(m);
    return has_lite(m);
}

int parameter_count(Model m) {
    int k = 0;
    for (int p = 0; p < PARAMETERS; ++p)
        k += has_parameter(m, p);
    return k;
}

double eccentric_anomaly(double M, double e) {
    // Newton's method on E - e sin E = M from a start that converges for every e < 1
    double Ea = e < 0.8 ? M : std::numbers::pi * (M >= 0 ? 1 : -1);
    for (int i = 0; i < 60; ++i) {
        double d = (Ea - e * std::sin(Ea) - M) / (1 - e * std::cos(Ea));
        Ea -= d;
        if (std::fabs(d) < 1e-13)
            break;
    }
    return Ea;
}

double lite_term(double t, double A, double P3, double e, double omega, double T3) {
    constexpr double two_pi = 2 * std::numbers::pi;
    double M = two_pi * (t - T3) / P3;
    M -= two_pi * std::floor(M / two_pi + 0.5); // to [-pi, pi)
    double Ea = eccentric_anomaly(M, e);
    // with cos v = (cos E - e)/(1 - e cos E), sin v = sqrt(1 - e^2) sin E/(1 - e cos E)
    // the bracket is sqrt(1 - e^2) sin E cos omega + cos E sin omega
    return A *
           (std::sqrt(1 - e * e) * std::sin(Ea) * std::cos(omega) + std::cos(Ea) * std::sin(omega));
}

double model_oc(const Vector &p, Model m, double E, double tcalc) {
    double y = p[M0] + p[P] * E;
    if (has_quadratic(m))
        y += p[Q] * E * E;
    if (has_lite(m))
        y += lite_term(tcalc, p[A], p[P3], p[ECC], p[OMEGA], p[T3]);
    return y;
}

} // namespace ocfit
