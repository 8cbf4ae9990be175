// The walk of a record format against the items of one statement.
#include "format.h"

namespace rio {

// Runs a format like a small program: the loop passes over groups and scale factors until it
// reaches something the caller must act on, returned as one Step. Position, open groups, repeat
// count and scale stay in the walker between calls.
Step FormatWalker::next(bool more_items) {
    for (;;) {
        // Counts passes since the last data step, across calls too, so a walk that consumes no
        // item ends.
        if (++idle_ > IDLE_MAX) {
            Step s{Step::error};
            s.n = format_no_data;
            return s;
        }
        if (pc_ == f_.size()) {
            // The end of the format: stop, or revert to a new record.
            if (!more_items)
                return Step{Step::done};
            if (!data_seen_) {
                Step s{Step::error};
                s.n = format_no_data; // the walk would go round for ever
                return s;
            }
            // The scale factor is kept on reversion.
            pc_ = f_.reversion();
            data_seen_ = false;
            return Step{Step::next_record};
        }
        const Node &n = f_.node(pc_);
        switch (n.op) {
        case Op::open:
            open_[depth_] = pc_;
            left_[depth_] = n.rep;
            ++depth_;
            ++pc_;
            continue;
        case Op::close:
            // left_ includes the current pass: a group with rep 3 jumps back twice.
            if (--left_[depth_ - 1] > 0) {
                pc_ = open_[depth_ - 1] + 1;
            } else {
                --depth_;
                ++pc_;
            }
            continue;
        case Op::P:
            scale_ = n.w;
            ++pc_;
            continue;
        case Op::X: {
            ++pc_;
            Step s{Step::skip};
            s.n = n.w;
            return s;
        }
        case Op::literal: {
            ++pc_;
            Step s{Step::literal};
            s.text = f_.literal(n);
            s.n = n.d;
            return s;
        }
        default:
            break;
        }

        // A data descriptor.
        if (!more_items)
            return Step{Step::done};
        // With d = 3 the scale may run from -2 to 4.
        if (n.op == Op::E && !(-n.d < scale_ && scale_ < n.d + 2)) {
            Step s{Step::error};
            s.n = format_scale;
            return s;
        }
        // Zero means the descriptor is newly reached; for 3I5 pc_ stays put for two calls and
        // moves on at the third.
        if (rep_left_ == 0)
            rep_left_ = n.rep;
        if (--rep_left_ == 0)
            ++pc_;
        data_seen_ = true;
        idle_ = 0;
        Step s{Step::data};
        s.edit = DataEdit{data_letter(n.op), n.w, n.d, scale_};
        return s;
    }
}

} // namespace rio
