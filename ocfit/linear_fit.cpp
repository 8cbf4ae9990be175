// The linear and quadratic models by weighted linear least squares (Eigen's QR).
#include "fit_internal.h"
#include <cmath>

namespace ocfit {

namespace detail {

void polynomial_to_elements(const Data &d, double a, double b, double c, double &dM0, double &dP,
                            double &q, Eigen::Matrix3d &jac) {
    double r = d.Eref, s = d.Escale;
    // a + b (E - r)/s + c (E - r)^2/s^2 = dM0 + dP E + q E^2
    jac << 1, -r / s, r * r / (s * s), 0, 1 / s, -2 * r / (s * s), 0, 0, 1 / (s * s);
    // Substitutes u = (E - r)/s and collects powers of E. With r = 1000, s = 500, a = 0 and b = c
    // = 1 this gives dM0 = 2, dP = -0.006 and q = 4e-6; at E = 1500, where u = 1, both forms give
    // 2.
    dM0 = a - b * r / s + c * r * r / (s * s);
    dP = b / s - 2 * c * r / (s * s);
    q = c / (s * s);
}

// Call once per fit, after model, p and cov are set: with equal weights cov is scaled in place, so
// a second call would scale it again.
void finish(const Data &d, Fit &f) {
    f.n = 0;
    for (bool u : d.used)
        f.n += u;
    f.k = parameter_count(f.model);
    f.chi2 = chi_square(d, f.model, f.p);
    int dof = f.n - f.k;
    f.chi2r = dof > 0 ? f.chi2 / dof : NAN;
    if (d.weighted) {
        f.aic = f.chi2 + 2 * f.k;
        f.bic = f.chi2 + f.k * std::log(double(f.n));
    } else {
        // errors unknown: the likelihood with the scatter taken from the fit itself
        double l = f.n * std::log(std::max(f.chi2, 1e-300) / f.n);
        f.aic = l + 2 * f.k;
        f.bic = l + f.k * std::log(double(f.n));
        f.scaled = true;
        // Unit weights leave cov without the scatter of the data; the reduced chi2 supplies it. A
        // chi2 of 8e-6 over 8 degrees of freedom multiplies cov by 1e-6, the errors by 1e-3.
        if (dof > 0)
            f.cov *= f.chi2r;
    }
}

} // namespace detail

Fit fit_polynomial(const Data &d, Model m) {
    Fit f;
    f.model = m;
    int cols = m == Model::quadratic ? 3 : 2;
    int n = 0;
    for (bool u : d.used)
        n += u;
    // One point more than terms leaves finish at least one degree of freedom.
    if (n < cols + 1) {
        f.why = "needs at least " + std::to_string(cols + 1) + " minima";
        return f;
    }
    Eigen::MatrixXd X(n, cols);
    Eigen::VectorXd y(n);
    int i = 0;
    for (std::size_t j = 0; j < d.points.size(); ++j) {
        if (!d.used[j])
            continue;
        const Point &x = d.points[j];
        double w = detail::weight(d, x), u = (x.E - d.Eref) / d.Escale;
        X(i, 0) = w;
        X(i, 1) = w * u;
        if (cols == 3)
            X(i, 2) = w * u * u;
        // Row and value carry the same 1/sigma, so plain least squares minimises chi2.
        y(i) = w * x.oc;
        ++i;
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(X);
    // Repeated epochs add no rank: a parabola needs three different ones. This must come before R
    // is inverted, since a deficient R has no usable inverse.
    if (qr.rank() < cols) {
        f.why = "the epochs do not determine the " + std::string(model_name(m)) + " terms";
        return f;
    }
    Eigen::VectorXd c = qr.solve(y);
    // the covariance (X'X)^-1 from R: P R^-1 R^-T P'
    Eigen::MatrixXd R = qr.matrixR().topLeftCorner(cols, cols).triangularView<Eigen::Upper>();
    Eigen::MatrixXd Rinv =
        R.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(cols, cols));
    Eigen::MatrixXd C =
        qr.colsPermutation() * (Rinv * Rinv.transpose()) * qr.colsPermutation().transpose();
    // A line keeps c and its covariance at zero, so both models go through the same 3x3 map.
    Eigen::Vector3d abc = Eigen::Vector3d::Zero();
    Eigen::Matrix3d Cabc = Eigen::Matrix3d::Zero();
    abc.head(cols) = c;
    Cabc.topLeftCorner(cols, cols) = C;
    Eigen::Matrix3d J;
    double dM0, dP, q;
    detail::polynomial_to_elements(d, abc[0], abc[1], abc[2], dM0, dP, q, J);
    Eigen::Matrix3d Ce = J * Cabc * J.transpose();
    f.p[M0] = dM0;
    f.p[P] = dP;
    f.p[Q] = q;
    f.cov.topLeftCorner<3, 3>() = Ce;
    if (cols == 2)
        f.cov.row(Q).setZero(), f.cov.col(Q).setZero();
    f.ok = true;
    detail::finish(d, f);
    return f;
}

} // namespace ocfit
