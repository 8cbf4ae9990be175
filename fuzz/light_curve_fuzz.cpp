// Files of times and brightness: the light curve of choice 10 (KWEE) and the brightness
// file of choice 9, both from the same fuzz bytes. The first line is the console answer
// "T0 W" of choice 10 (and gives M0 = T0, P = W to choice 9); the rest is the file. The
// answer is a plain read, so it is tried with end handling first.
#include "fuzz_support.h"
#include "lightcurve/choices.h"
#include "recordio/recordio.h"
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::size_t eol = bytes.find_first_of("\r\n");
    if (eol == std::string_view::npos)
        return 0;
    const std::string answer(bytes.substr(0, eol));
    fuzz::put_file("lc.dat", bytes.substr(eol + 1));

    fuzz::put_file("answer.chk", answer + "\n");
    double T0 = 0;
    float W = 0;
    rio::connect(5, "answer.chk");
    bool readable = rio::read_list(5, {T0, W}, rio::Handling::end) == rio::ok;
    fuzz::end_session();
    if (!readable)
        return 0;

    rio::connect(1, "oc.out");
    rio::connect(2, "oc.out");
    rio::connect(3, "oc.out");
    double Mlast = 0;
    float err = 0;
    fuzz::console_answers("lc.dat\n" + answer + "\n");
    choice_kwee(Mlast, err);
    if (err < 0 || !(err == err))
        fuzz::fail("a mean error that is negative or not a number");

    rio::rewind(2);
    rio::rewind(3);
    Ephemeris star;
    star.M0 = T0;
    star.P = W;
    rio::Text<14> fileName{};
    fuzz::console_answers("lc.dat\n");
    choice_mean_minima(star, fileName);
    fuzz::end_session();
    fuzz::check_records("oc.out");
    return 0;
}
