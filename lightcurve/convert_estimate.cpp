#include "estimates.h"
#include <string_view>

namespace {

constexpr std::string_view LETTERS = "abcdefghijklmno";

// A letter a-o sets its position 1..15; any other character leaves the index.
void look_up(const rio::Text<1> &letter, std::int32_t &index) {
    std::size_t k = LETTERS.find(letter[0]);
    if (k != std::string_view::npos)
        index = static_cast<std::int32_t>(k) + 1;
}

bool names_star(const std::int32_t &index) {
    return index >= 1 && index <= 15;
}

} // namespace

void convert_estimate(const ComparisonTable &table, const rio::Text<1> &letter1,
                      const std::int32_t &step1, const rio::Text<1> &letter2,
                      const std::int32_t &step2, std::int32_t &index1, std::int32_t &index2,
                      double &magnitude, std::int32_t &status) {
    look_up(letter1, index1);
    look_up(letter2, index2);
    // only the stars the steps use must be known
    const bool uses1 = step1 == 0 || step2 != 0;
    const bool uses2 = step1 != 0;
    if ((uses1 && !names_star(index1)) || (uses2 && !names_star(index2))) {
        status = estimate_no_star;
        return;
    }
    status = estimate_ok;
    if (step1 == 0) {
        magnitude = table[index1 - 1];
    } else if (step2 == 0) {
        magnitude = table[index2 - 1];
    } else {
        // summed as doubles: the integers' sum cannot overflow there
        const double steps = double(step1) + double(step2);
        if (steps == 0) {
            status = estimate_zero_sum;
            return;
        }
        magnitude = (table[index1 - 1] * step2 + table[index2 - 1] * step1) / steps;
    }
}
