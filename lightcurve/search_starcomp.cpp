#include "estimates.h"
#include "recordio/recordio.h"

namespace {

// The words of the last name record read; a null value keeps a word as it was.
rio::Text<14> word1{};
rio::Text<14> word2{};

} // namespace

void search_starcomp(const Ephemeris &star, ComparisonTable &table, std::int32_t &status) {
    using rio::CONSOLE;
    using rio::Handling;
    for (;;) {
        const rio::Iostat name = rio::read_list(4, {word1, word2}, Handling::end);
        if (name != rio::ok && name != rio::end_of_file)
            continue; // an unreadable name record is passed over
        if (name == rio::end_of_file) {
            rio::write_list(CONSOLE, {"nie ma w zborze starcomp gwiazdy ", star.name});
            status = starcomp_missing;
            return;
        }
        // the values may spread over several records; a slash ends a shorter list
        const rio::Iostat read = rio::read_list(
            4,
            {table[0], table[1], table[2], table[3], table[4], table[5], table[6], table[7],
             table[8], table[9], table[10], table[11], table[12], table[13], table[14]},
            Handling::end);
        rio::write_list(CONSOLE, {"szukam ", star.nameWord1, star.nameWord2, "mam ", word1, word2});
        if (word1 == star.nameWord1 && word2 == star.nameWord2) {
            if (read == rio::ok) {
                status = starcomp_found;
                return;
            }
            rio::write_list(CONSOLE, {"bledne lub niepelne jasnosci w starcomp dla ", star.name});
            status = starcomp_unreadable;
            return;
        }
        // another star's entry, readable or not: the search goes on after it
    }
}
