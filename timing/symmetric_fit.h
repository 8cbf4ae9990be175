// The time of a minimum from a model symmetric about it: a polynomial in (t - T)^2 of the
// degree the data support, fitted by least squares over a window about the minimum.
//
// Given a window of half-width w, with u = (t - T) / w and x = 2 u^2 - 1, the model is
//     m(t) = sum_k c_k T_k(x),  k = 0..K,
// (T_k Chebyshev polynomials, for a well-conditioned fit of an even polynomial of degree
// 2K in t - T). T and the c_k are fitted together by Levenberg-Marquardt (Eigen). K is the
// one of least Bayesian information. The window is centred on the fitted T and the fit
// repeated until its points no longer change. The error of T comes from a bootstrap of
// the residuals: the fitted model plus residuals drawn again, refitted. Where the model
// misses the shape (the contacts of a deep eclipse measured to a millimagnitude) the
// residuals hold that systematic part, which drawn again would act as noise of its size (a
// dip less than 40 times as deep as their scatter is followed to within the noise, and is
// never taken to hold it); there they are scaled down to the noise of one value, measured
// beside the window where enough points lie there (over the whole curve a sparse deep
// eclipse raises it; beside, it is taken no lower than the curve's over 1.5, below which it
// falls by chance), and the shift that misfit makes on points that do not mirror each other
// is added: the residuals averaged against |t - T| give the misfit as an even function,
// projected on the fit through the covariance, and the shift is at least the spread of the
// centre as the points fall elsewhere along the curve (the model plus the residuals folded
// about T, sampled at the window's times shifted by up to half a spacing either way,
// refitted), which holds a misfit changing faster than the average. The projection is added
// too wherever a stretch of the window is bare, where a misfit too small to raise the
// residuals' scatter still moves T. The error is at least half the interval of centres over
// which the residual sum rises by no more than the variance of one residual (the interval
// of Delta chi^2 = 1), which holds where the signal is too weak for the bootstrap's spread,
// and at least a sixth of the interval of Delta chi^2 = 9, wider where the sum flattens
// away from its least. The choice of degree is uncertain too: the centres of K - 1 and
// K + 1 terms count by their Bayesian weight exp(-BIC / 2) about the centre chosen, their
// spread added, which matters where a gap leaves the branches unmirrored. There a degree
// too low for the shape moves T by its misfit, the more so the more points: the centre of
// K + 1 terms, nearly free of it, differs from T by that bias and by noise whose variance
// is the difference of the two variances, and the squared difference less that variance,
// where positive, estimates the squared bias, taken as the degree's shift where it is the
// larger. The residuals' scatter is measured on n - K - 2 degrees of freedom only, few in a
// short window: where the residuals hold no misfit it is pooled with the noise beside the
// window (its triplets counted at 0.37 residuals each, the efficiency of the median of
// independent sizes), so that a scatter low by chance no longer gives an error too small.
// Last, the time scatters as Student's t of the degrees of freedom nu left (where the
// residuals were scaled to the noise, those of the noise's own estimate): the error is
// widened by sqrt(nu / (nu - 2)), the standard deviation of t.
//
// A phenomenological profile of an eclipse (Mikulasek, Z. 2015, Astronomy & Astrophysics
// 584, A8), fitted beside the polynomial and chosen by the same criterion, was tried: over
// a window of 15-25 points of a deep eclipse it missed the contacts by nearly as much
// (residuals 8-11 times the noise of a millimagnitude, the polynomial's 7-18), and where a
// gap lay beside the minimum its branches strayed, so that fewer minima were found.
//
// Symmetric polynomial fits of extrema: Andrych, K. D. & Andronov, I. L. 2019, Open
// European Journal on Variable Stars 197, 65. Residual bootstrap: Efron, B. 1979, Annals
// of Statistics 7, 1. The noise of one value from local linear pseudo-residuals, free of
// the shape of the curve: Gasser, T., Sroka, L. & Jennen-Steinmetz, C. 1986, Biometrika 73,
// 625. The interval of Delta chi^2 = 1: Lampton, M., Margon, B. & Bowyer, S. 1976,
// Astrophysical Journal 208, 177. Weights of models by the Bayesian information criterion:
// Raftery, A. E. 1995, Sociological Methodology 25, 111. The variance of the difference of
// an efficient and a consistent estimate: Hausman, J. A. 1978, Econometrica 46, 1251.
#pragma once
#include "curve.h"
#include <cstddef>
#include <vector>

namespace timing {

struct FitOptions {
    int resamples = 200;   // bootstrap resamples; 0: the covariance error alone
    int max_terms = 10;    // K at most
    double noise = 0;      // the scatter of one value over the whole curve, magnitudes; 0: unknown
    bool fit_only = false; // the centre and the model alone, the error the covariance's
};

struct SymmetricFit {
    bool ok = false;
    double T = 0;          // time of minimum
    double error = 0;      // its error: the bootstrap's (or the covariance's without one), at least
                           // the profile's
    double cov_error = 0;  // from the covariance, scaled by the residuals
    double boot_error = 0; // standard deviation of the refitted times
    double profile_error = 0;        // half the interval where the residual sum rises by s^2
    double misfit_error = 0;         // the shift the model's misfit makes on unmirrored points
    double model_error = 0;          // the shift with a neighbouring degree, or a low one's bias
    double noise_share = 1;          // the noise of one value over the residuals' scatter
    double dof = 0;                  // the degrees of freedom of that noise
    double w = 0;                    // half-width of the window
    int K = 0;                       // highest power of (t - T)^2
    std::size_t first = 0, last = 0; // the points of the window: [first, last)
    std::vector<double> c;           // the Chebyshev coefficients
    double rms = 0;                  // residual rms, magnitudes
    double rss = 0;                  // weighted sum of squared residuals
    int n() const { return int(last - first); }
    // The fitted model at time t.
    double model(double t) const;
};

// Fits the minimum near `guess` in the window of half-width w. Not ok with fewer than 5
// points in the window or when no fit converges.
SymmetricFit fit_symmetric(const Curve &c, double guess, double w, const FitOptions &o = {});

// The weighted residual sum of a fit of terms 0..K at a fixed centre T over the points
// [first, last), with extra odd terms u, u^3, ... u^(2 odd - 1) when odd > 0. Returns
// infinity when the fit cannot be formed.
double fixed_centre_rss(const Curve &c, std::size_t first, std::size_t last, double T, double w,
                        int K, int odd);

} // namespace timing
