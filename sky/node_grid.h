// Values that change smoothly with time, kept at nodes 1/16 day apart and interpolated
// between them, for times that come in order (the times of a night's light curve).
//
// A time between two nodes already made is interpolated. A time near the last one asked
// (within two intervals) makes the nodes it lies between, reusing those it has. A time far
// from the last one (times in random order) is computed directly by the caller, as making
// nodes for it would cost more than the value itself.
#pragma once
#include "sky/julian_date.h"
#include <array>
#include <climits>
#include <cmath>

namespace sky {

constexpr long long NODES_PER_DAY = 16;

template <class Node> class NodeGrid {
  public:
    using Make = Node (*)(const JulianDate &);
    explicit NodeGrid(Make make) : make_(make) {}

    // The nodes around t and where t lies between them (0 to 1). False when t is to be
    // computed directly; with `always`, the nodes are made wherever t is.
    bool bracket(const JulianDate &t, bool always, const Node *&left, const Node *&right,
                 double &x) {
        double intervals = ((t.jd1 - ORIGIN) + t.jd2) * double(NODES_PER_DAY);
        long long k = static_cast<long long>(std::floor(intervals));
        bool near = last_ != NONE && k - last_ <= NEAR && last_ - k <= NEAR;
        last_ = k;
        left = find(k);
        right = find(k + 1);
        if (!(left && right) && !near && !always)
            return false;
        if (!left)
            left = &make(k, k + 1);
        if (!right)
            right = &make(k + 1, k);
        x = intervals - double(k);
        return true;
    }

  private:
    static constexpr double ORIGIN = 2451545.0; // any whole day: the nodes' times are exact
    static constexpr long long NONE = LLONG_MIN;
    static constexpr long long NEAR = 2;

    struct Slot {
        long long k = NONE;
        Node node{};
    };

    const Node *find(long long k) const {
        for (const Slot &s : slots_)
            if (s.k == k)
                return &s.node;
        return nullptr;
    }

    // Node k into the slot farthest from it, never into that of `keep`.
    const Node &make(long long k, long long keep) {
        Slot *target = nullptr;
        for (Slot &s : slots_) {
            if (s.k == keep && keep != NONE)
                continue;
            if (!target || s.k == NONE ||
                (target->k != NONE && std::llabs(s.k - k) > std::llabs(target->k - k)))
                target = &s;
        }
        long long whole = k >= 0 ? k / NODES_PER_DAY : -((-k + NODES_PER_DAY - 1) / NODES_PER_DAY);
        JulianDate t{ORIGIN + double(whole),
                     double(k - whole * NODES_PER_DAY) / double(NODES_PER_DAY)};
        target->k = k;
        target->node = make_(t);
        return target->node;
    }

    std::array<Slot, 3> slots_{};
    long long last_ = NONE;
    Make make_;
};

} // namespace sky
