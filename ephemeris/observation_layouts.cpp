// The four layouts of observation files, read one data record at a time from unit 3.
#include "oc.h"
#include "recordio/aint.h"
#include "recordio/recordio.h"

namespace {

// The two exports of the TAKR database of observed minima, in fixed columns.
constexpr rio::Format MIN_RECORD{"(5X,F12.5,7X,3A,1X)"};   // time 6-17, type text 25-27
constexpr rio::Format OC_RECORD{"(7X,F12.5,30X,F8.3,1X)"}; // time 8-19, epoch 50-57

constexpr int UNIT = 3;

} // namespace

void skip_headers(const double &layout) {
    // plain reads: a file that ends among its headers is an input error
    if (layout == 2) {
        rio::read_list(UNIT, {});
    } else if (layout == 3) {
        rio::read_list(UNIT, {});
        rio::read_list(UNIT, {});
    }
}

void read_observation(const double &layout, double &Mobs, double &type, Reading &result) {
    using rio::Handling;
    type = 0;
    if (layout == 0) {
        // further values on the record are passed over
        result = rio::read_list(UNIT, {Mobs}, Handling::end) ? Reading::minimum : Reading::end;
    } else if (layout == 1) {
        // a record of one value is continued by the next, as free-form reading does
        result =
            rio::read_list(UNIT, {Mobs, type}, Handling::end) ? Reading::minimum : Reading::end;
    } else if (layout == 2) {
        // a damaged record is passed over; the end of the file ends the reading
        rio::Text<3> typeText{};
        const rio::Iostat read = rio::read_fmt(UNIT, MIN_RECORD, {Mobs, typeText}, Handling::end);
        if (read == rio::end_of_file) {
            result = Reading::end;
            return;
        }
        if (read != rio::ok) {
            result = Reading::passed_over;
            return;
        }
        // only "pri" in lower case marks a primary; "sec" stays undetermined
        type = rio::same_text(typeText, "pri") ? 1 : 0;
        result = Reading::minimum;
    } else {
        // the epoch column is whole for a primary, half-integral for a secondary
        double epoch = 0;
        if (!rio::read_fmt(UNIT, OC_RECORD, {Mobs, epoch}, Handling::end)) {
            result = Reading::end;
            return;
        }
        type = epoch == rio::AINT(epoch) ? 1 : 2;
        result = Reading::minimum;
    }
}

int header_records(const double &layout) {
    return layout == 2 ? 1 : layout == 3 ? 2 : 0;
}
