/*
 * Turns the time of each minimum into an epoch and an O-C on one ephemeris, keeping the input
 * order, so that point j is minimum j.
 */
#include "reduce.h"
#include "ephemeris/reduction.h"

namespace ocfit {

std::vector<Point> reduce(const Minima &m, const Elements &e) {
    std::vector<Point> points;
    points.reserve(m.minima.size());
    for (const Minimum &x : m.minima) {
        Point p;
        double cycles = (x.time - e.M0) / e.P;
        if (x.type == 2)
            secondary_epoch(cycles, p.E);
        else
            primary_epoch(cycles, p.E);
        double oc = x.time - (e.M0 + e.P * p.E);
        if (e.q != 0) {
            double Mcalc = 0;
            bool reached = false;
            quadratic_step(x.time, e.M0, e.P, e.q, p.E, Mcalc, oc, reached);
        }
        p.oc = oc;
        p.time = x.time;
        // Computed after the quadratic step, so that it belongs to the epoch that step settled on.
        p.tcalc = e.M0 + e.P * p.E;
        p.error = x.error;
        p.type = x.type;
        p.source = x.source;
        points.push_back(p);
    }
    return points;
}

} // namespace ocfit
