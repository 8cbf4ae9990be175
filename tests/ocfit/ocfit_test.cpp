// The pieces of the O-C analysis checked against computations made here another way.
#include "ocfit/derived.h"
#include "ocfit/model.h"
#include "ocfit/reduce.h"
#include "ocfit/report.h"
#include "ocfit/sources.h"
#include "synthetic.h"
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

using namespace ocfit;

namespace {

std::string write_file(const std::string &name, const std::string &text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

// Irwin's bracket with the true anomaly, as he writes it, over shapes and phases.
TEST(Model, LightTimeTermIsIrwinsFormula) {
    for (double e : {0.0, 0.1, 0.45, 0.8})
        for (double omega : {0.0, 1.0, 3.5})
            for (double t : {2450000.0, 2451234.5, 2453999.9}) {
                double A = 0.01, P3 = 3000, T3 = 2450500;
                double M = 2 * std::numbers::pi * (t - T3) / P3, Ea = M;
                for (int i = 0; i < 100; ++i)
                    Ea = M + e * std::sin(Ea); // fixed-point iteration, slow but sure
                double v = 2 * std::atan2(std::sqrt(1 + e) * std::sin(Ea / 2),
                                          std::sqrt(1 - e) * std::cos(Ea / 2));
                double want = A * ((1 - e * e) / (1 + e * std::cos(v)) * std::sin(v + omega) +
                                   e * std::sin(omega));
                EXPECT_NEAR(lite_term(t, A, P3, e, omega, T3), want, 1e-12)
                    << e << " " << omega << " " << t;
            }
}

// M3^3 / (M12 + M3)^2 = f for sin i = 1, and a third body of one solar mass around two.
TEST(Derived, MinimalThirdMassSolvesTheMassFunction) {
    for (double M3 : {0.1, 1.0, 7.0}) {
        double f = M3 * M3 * M3 / ((2 + M3) * (2 + M3));
        EXPECT_NEAR(minimal_third_mass(f, 2), M3, 1e-9 * M3);
    }
    // Kepler: a12 sin i = 1 au over 1 yr around 1 solar mass in all gives f = 1 (au^3/yr^2),
    // A = 1 au / c = 499.004784 s
    Vector p = Vector::Zero();
    p[A] = 499.004784 / 86400;
    p[P3] = 365.25;
    std::vector<double> v = row_values(Model::lite, p, Elements{"", "", 0, 1, 0}, Mass{});
    std::vector<Quantity> names = row_names(Model::lite);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].name == "a12sini") {
            EXPECT_NEAR(v[i], 1, 1e-8);
        }
        // the Julian year against the Gaussian year: 1.0000 within 1e-4
        if (names[i].name == "f(M3)") {
            EXPECT_NEAR(v[i], 1, 1e-4);
        }
    }
}

TEST(Sources, TableOfMinima) {
    struct Case {
        const char *text;
        std::vector<Minimum> want; // time, error, type
        int notes;
    };
    std::vector<Case> cases = {
        {"time,error,type\n2450000.1,0.0002,p\n2450000.6,,s\n",
         {{2450000.1, 0.0002, 1}, {2450000.6, 0, 2}},
         0},
        // blanks, CR LF, columns in another order with one more, comments and a bad line
        {"# from the timing program\r\ntype time  error extra\r\ns 2450001.5 0.001 x\r\n\r\n"
         "p oops 0.1 x\r\np 2450002.0 - y\r\n",
         {{2450001.5, 0.001, 2}, {2450002.0, 0, 1}},
         1},
        {"error,time\n0.1,2450003\n", {{2450003, 0.1, 0}}, 0},
    };
    for (const Case &c : cases) {
        std::string path = write_file("minima.txt", c.text);
        ASSERT_TRUE(looks_like_table(path));
        Minima m;
        std::vector<std::string> notes;
        ASSERT_TRUE(read_table(path, 0, m, notes)) << c.text;
        ASSERT_EQ(m.minima.size(), c.want.size()) << c.text;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(m.minima[i].time, c.want[i].time);
            EXPECT_EQ(m.minima[i].error, c.want[i].error);
            EXPECT_EQ(m.minima[i].type, c.want[i].type);
        }
        EXPECT_EQ(int(notes.size()), c.notes) << c.text;
    }
    std::vector<std::string> notes;
    Minima m;
    EXPECT_FALSE(read_table(write_file("nohead.txt", "2450000.1 0.1 p\n"), 0, m, notes));
}

TEST(Sources, RepeatedMinimaAreTakenOnce) {
    Minima m;
    EXPECT_TRUE(add_minimum(m, {2450000.1234567, 0, 1, 0}));
    EXPECT_FALSE(add_minimum(m, {2450000.1234569, 0, 1, 1})); // the same, from another visit
    EXPECT_TRUE(add_minimum(m, {2450000.1234567, 0, 2, 1}));  // a secondary is another minimum
    EXPECT_TRUE(add_minimum(m, {2450000.1244567, 0, 1, 1}));
    EXPECT_EQ(m.repeated, 1);
}

// A damaged log can hold a time like 2457768.0e92000: such times go through the search for
// repeats and the report's rounding without overflowing an integer.
TEST(Sources, AbsurdTimesPassUnharmed) {
    Minima m;
    for (double t : {double(INFINITY), -double(INFINITY), double(NAN), 1e300, -1e300})
        EXPECT_TRUE(add_minimum(m, {t, 0, 1, 0}));
    EXPECT_FALSE(add_minimum(m, {1e300, 0, 1, 1}));     // the same time from another source
    EXPECT_EQ(rounded(2450000.7, INFINITY), "2450001"); // no digits beside an endless error
}

TEST(Sources, Ephemerides) {
    Elements e;
    std::string why;
    ASSERT_TRUE(read_elements("2443200.2640,1.1952529", e, why));
    EXPECT_EQ(e.M0, 2443200.2640);
    EXPECT_EQ(e.P, 1.1952529);
    EXPECT_EQ(e.q, 0);
    ASSERT_TRUE(read_elements("2443200.2640,1.1952529,1e-10", e, why));
    EXPECT_EQ(e.q, 1e-10);
    std::string cat = write_file(
        "rz.cat", "RZ Cas\r\n 2 51 24.4  69 44 42.1  6.2 1.520 0.1  1.1952499 2443200.3063\r\n");
    ASSERT_TRUE(read_elements(cat, e, why)) << why;
    EXPECT_EQ(e.P, 1.1952499);
    EXPECT_EQ(e.M0, 2443200.3063);
    for (const char *bad : {"2443200.2640", "1,0", "a,b", "2443200,1,2,3"})
        EXPECT_FALSE(read_elements(bad, e, why)) << bad;
    EXPECT_FALSE(read_elements(write_file("bad.cat", "name only\n"), e, why));
}

// A third body three times longer than the minima span: the fit may land on any long
// period, and the report must say that these minima cannot tell it.
TEST(Fit, PeriodBeyondTheSpanIsSaidSo) {
    std::mt19937_64 g(5);
    std::normal_distribution<double> N01;
    for (int s = 0; s < 4; ++s) {
        synthetic::Truth t;
        Minima base = synthetic::make_set(g, Model::lite, t);
        t.p[P3] = 3 * t.span_years * 365.25;
        t.p[A] = 0.02;
        Minima m;
        m.sources = {"synthetic"};
        for (Minimum x : base.minima) {
            double E = std::round((x.time - t.elements.M0) / t.elements.P * 2) / 2;
            double tc = t.elements.M0 + t.elements.P * E;
            x.time = tc + model_oc(t.p, Model::lite, E, tc) + x.error * N01(g);
            m.minima.push_back(x);
        }
        Analysis a = analyse(reduce(m, t.elements), Settings{});
        const Fit &f = a.fits[std::size_t(Model::lite)];
        ASSERT_TRUE(f.ok) << f.why;
        EXPECT_TRUE(f.beyond_span) << f.p[P3] / 365.25 << " yr over " << t.span_years;
        Report r{"star", t.elements, &m, &a, Model::lite, Mass{}, std::nullopt, 5};
        EXPECT_NE(report_text(r).find("do not determine the third body's period"),
                  std::string::npos);
    }
}

// Minima of a binary with no third body: whatever period the light-time fit takes, its
// amplitude is of the order of its error, and the report says the period is not
// determined; a wave of ten times the errors is.
TEST(Fit, WaveBelowItsErrorIsSaidSo) {
    std::mt19937_64 g(9);
    for (double amplitude : {0.0, 0.02}) {
        synthetic::Truth t;
        Minima base = synthetic::make_set(g, Model::lite, t, true, 120);
        t.p[A] = amplitude;
        t.p[P3] = 0.4 * t.span_years * 365.25;
        std::normal_distribution<double> N01;
        Minima m;
        m.sources = {"synthetic"};
        for (Minimum x : base.minima) {
            x.error = 0.002;
            double E = std::round((x.time - t.elements.M0) / t.elements.P * 2) / 2;
            double tc = t.elements.M0 + t.elements.P * E;
            x.time = tc + model_oc(t.p, Model::lite, E, tc) + x.error * N01(g);
            m.minima.push_back(x);
        }
        Settings s;
        s.start.P3 = t.p[P3];
        Analysis a = analyse(reduce(m, t.elements), s);
        const Fit &f = a.fits[std::size_t(Model::lite)];
        ASSERT_TRUE(f.ok) << f.why;
        EXPECT_EQ(f.faint, amplitude == 0) << f.p[A] << " +- " << std::sqrt(f.cov(A, A));
        Report r{"star", t.elements, &m, &a, Model::lite, Mass{}, std::nullopt, 5};
        EXPECT_EQ(report_text(r).find("the wave is below twice its error") != std::string::npos,
                  amplitude == 0);
    }
}

namespace {

// Set number `set` of the recovery bench's sequence for the model and seed.
Minima bench_set(Model m, std::uint64_t seed, int set, synthetic::Truth &t) {
    std::mt19937_64 g(seed * 7919 + std::uint64_t(m));
    Minima mn;
    for (int s = 0; s <= set; ++s)
        mn = synthetic::make_set(g, m, t);
    return mn;
}

} // namespace

// Small sets of a line or a parabola with outliers 10 to 50 sigma off, in which the
// light-time orbit with the parabola ran a sharp periastron through an outlier: as the
// model that left out the outliers, it kept that outlier for every fit, and the line
// and the parabola missed their truth by 8 to 19 sigma, the orbit preferred. The
// displaced minima are known here from the truth (beyond 7 sigma of it; the scatter
// never reaches that).
TEST(Fit, OutliersAreNotKeptByAnOrbitThroughThem) {
    struct Case {
        Model model;
        std::uint64_t seed;
        int set;
    };
    for (Case c : {Case{Model::linear, 2, 180}, Case{Model::quadratic, 2, 122},
                   Case{Model::quadratic, 1, 16}, Case{Model::quadratic, 1, 57}}) {
        SCOPED_TRACE(std::string(model_name(c.model)) + " set " + std::to_string(c.set));
        synthetic::Truth t;
        Minima mn = bench_set(c.model, c.seed, c.set, t);
        Analysis a = analyse(reduce(mn, t.elements), Settings{});
        int displaced = 0;
        for (std::size_t j = 0; j < a.data.points.size(); ++j) {
            const Point &x = a.data.points[j];
            bool off = std::fabs(x.oc - model_oc(t.p, c.model, x.E, x.tcalc)) > 7 * x.error;
            displaced += off;
            EXPECT_EQ(a.data.used[j], !off) << "minimum at E " << x.E;
        }
        EXPECT_GE(displaced, 1);
        const Fit &f = a.fits[std::size_t(c.model)];
        ASSERT_TRUE(f.ok) << f.why;
        for (int j : {M0, P, Q}) {
            if (has_parameter(c.model, j)) {
                EXPECT_LE(std::fabs(f.p[j] - t.p[j]), 3 * std::sqrt(f.cov(j, j)))
                    << parameter_name(j);
            }
        }
        EXPECT_FALSE(has_lite(a.preferred_bic)) << model_name(a.preferred_bic);
    }
}

// The light-time model with the parabola holds the one without: its chi2 can be no
// higher. Small sets in which a search settled in a neighbouring minimum: in two, one
// that the other search had passed (the one without the parabola at a reduced chi2 of
// 177, P3 a thousand times the span; the one with it at 114 against 63 without); in the
// third, 52 minima, the deepest orbit of the right period lies at e = 0.999996, which a
// bound of 0.99 turned away to a reduced chi2 of 13.
TEST(Fit, LightTimeSearchEndsInTheDeepestOrbit) {
    for (auto [model, set] : {std::pair{Model::lite, 11}, std::pair{Model::lite_quadratic, 116},
                              std::pair{Model::lite_quadratic, 177}}) {
        SCOPED_TRACE(std::string(model_name(model)) + " set " + std::to_string(set));
        synthetic::Truth t;
        Minima mn = bench_set(model, 1, set, t);
        Analysis a = analyse(reduce(mn, t.elements), Settings{});
        const Fit &one = a.fits[std::size_t(Model::lite)],
                  &two = a.fits[std::size_t(Model::lite_quadratic)];
        ASSERT_TRUE(one.ok && two.ok);
        EXPECT_LE(two.chi2, one.chi2 * (1 + 1e-9));
        const Fit &f = model == Model::lite ? one : two;
        // the chi2 of n - k points within a sigma of 2(n - k) and a little more
        EXPECT_LT(f.chi2, (f.n - f.k) + 3 * std::sqrt(2.0 * (f.n - f.k)));
        EXPECT_LE(std::fabs(f.p[P3] - t.p[P3]), 3 * std::sqrt(f.cov(P3, P3)));
    }
}

// A set whose deepest orbit is so long and eccentric that the minima cannot tell its
// parameters apart (a singular fit): the fit is not refused but takes the deepest orbit
// they can tell, and says that they do not determine its period.
TEST(Fit, AnOrbitTheMinimaCannotTellGivesWay) {
    synthetic::Truth t;
    Minima mn = bench_set(Model::lite_quadratic, 2, 99, t);
    Analysis a = analyse(reduce(mn, t.elements), Settings{});
    const Fit &f = a.fits[std::size_t(Model::lite_quadratic)];
    ASSERT_TRUE(f.ok) << f.why;
    EXPECT_TRUE(f.beyond_span || f.faint);
    for (int j : {M0, P, Q})
        EXPECT_LE(std::fabs(f.p[j] - t.p[j]), 3 * std::sqrt(f.cov(j, j))) << parameter_name(j);
}
