#include "kwee_curve.h"
#include "recordio/recordio.h"

void kwee_read_curve(const double &Tb, const float &x0, const float &W, double &t, KweeCurve &curve,
                     std::int32_t &status) {
    curve.NTOT = 0;
    status = kwee_going;
    // The time goes straight into t, which keeps the last time read. The reading ends at
    // the end of the file or at a record that is not two numbers.
    float y = 0;
    while (status == kwee_going && rio::read_list(10, {t, y}, rio::Handling::end))
        kwee_keep(t, y, Tb, x0, W, curve, status);
}
