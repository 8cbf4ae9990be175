#include "derived.h"
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/Polynomials>

namespace ocfit {

namespace {
constexpr double DAY = 86400;               // s
constexpr double YEAR = 365.25;             // Julian year, days
constexpr double C_LIGHT = 299792458;       // m/s
constexpr double AU = 149597870700;         // m
constexpr double GM_SUN = 1.32712440018e20; // m^3/s^2
} // namespace

double minimal_third_mass(double f, double M12) {
    // M3^3 sin^3 i / (M12 + M3)^2 = f with sin i = 1: M3^3 - f M3^2 - 2 f M12 M3 - f M12^2 = 0,
    // whose signs change once: one positive root
    Eigen::Vector4d c(-f * M12 * M12, -2 * f * M12, -f, 1);
    Eigen::PolynomialSolver<double, 3> solver(c);
    double best = NAN;
    for (const auto &r : solver.roots())
        if (std::fabs(r.imag()) <= 1e-9 * std::max(1.0, std::fabs(r.real())) && r.real() > 0)
            best = r.real();
    return best;
}

std::vector<Quantity> row_names(Model m) {
    std::vector<Quantity> q = {{"M0", "JD"}, {"P", "d"}};
    if (has_quadratic(m)) {
        q.push_back({"Q", "d/epoch^2"});
    }
    if (has_lite(m))
        for (auto [n, u] :
             {std::pair{"A", "d"}, {"P3", "d"}, {"e", ""}, {"omega", "deg"}, {"T3", "JD"}})
            q.push_back({n, u});
    if (has_quadratic(m)) {
        q.push_back({"dP/dt", "d/yr", 0, 0, true});
        q.push_back({"dP/dt", "s/century", 0, 0, true});
    }
    if (has_lite(m))
        for (auto [n, u] : {std::pair{"K", "d"},
                            {"P3", "yr"},
                            {"a12sini", "au"},
                            {"f(M3)", "Msun"},
                            {"M3min", "Msun"},
                            {"M12", "Msun"}})
            q.push_back({n, u, 0, 0, true});
    return q;
}

std::vector<double> row_values(Model m, const Vector &p, const Elements &e, const Mass &mass) {
    double P_ = e.P + p[P], Q_ = e.q + p[Q];
    std::vector<double> v = {e.M0 + p[M0], P_};
    if (has_quadratic(m))
        v.push_back(Q_);
    if (has_lite(m)) {
        v.insert(v.end(), {p[A], p[P3], p[ECC], p[OMEGA] * 180 / std::numbers::pi, p[T3]});
    }
    if (has_quadratic(m)) {
        // dP/dE = 2 Q, and a cycle lasts P
        double rate = 2 * Q_ / P_;
        v.push_back(rate * YEAR);
        v.push_back(rate * DAY * 100 * YEAR);
    }
    if (has_lite(m)) {
        double K = p[A] * std::sqrt(1 - std::pow(p[ECC] * std::cos(p[OMEGA]), 2));
        double a = p[A] * DAY * C_LIGHT / AU;
        double f = 4 * std::numbers::pi * std::numbers::pi * std::pow(a * AU, 3) /
                   (GM_SUN * std::pow(p[P3] * DAY, 2));
        v.insert(v.end(), {K, p[P3] / YEAR, a, f, minimal_third_mass(f, mass.value), mass.value});
    }
    return v;
}

std::vector<Quantity> quantities(const Fit &f, const Elements &e, const Mass &mass) {
    std::vector<Quantity> q = row_names(f.model);
    std::vector<double> v = row_values(f.model, f.p, e, mass);
    // the gradient of every row by central differences over each parameter, a small
    // fraction of its standard error
    std::vector<std::vector<double>> grad(PARAMETERS);
    for (int j = 0; j < PARAMETERS; ++j) {
        double s = std::sqrt(std::max(0.0, f.cov(j, j)));
        if (!has_parameter(f.model, j) || !(s > 0))
            continue;
        double h = 1e-4 * s;
        Vector up = f.p, down = f.p;
        up[j] += h;
        down[j] -= h;
        std::vector<double> a = row_values(f.model, up, e, mass),
                            b = row_values(f.model, down, e, mass);
        grad[std::size_t(j)].resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            grad[std::size_t(j)][i] = (a[i] - b[i]) / (2 * h);
    }
    // the fitted rows straight from the covariance: an offset by a fraction of an error
    // is lost in the digits of a JD
    std::vector<int> fitted;
    for (int j = 0; j < PARAMETERS; ++j)
        if (has_parameter(f.model, j))
            fitted.push_back(j);
    for (std::size_t i = 0; i < q.size(); ++i) {
        q[i].value = v[i];
        if (i < fitted.size()) {
            int j = fitted[i];
            q[i].error =
                std::sqrt(std::max(0.0, f.cov(j, j))) * (j == OMEGA ? 180 / std::numbers::pi : 1);
            continue;
        }
        double var = 0;
        for (int j = 0; j < PARAMETERS; ++j)
            for (int k = 0; k < PARAMETERS; ++k)
                if (!grad[std::size_t(j)].empty() && !grad[std::size_t(k)].empty())
                    var += grad[std::size_t(j)][i] * f.cov(j, k) * grad[std::size_t(k)][i];
        q[i].error = std::sqrt(std::max(0.0, var));
    }
    return q;
}

} // namespace ocfit
