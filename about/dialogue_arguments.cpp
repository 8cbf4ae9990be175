#include "about/dialogue_arguments.h"
#include "eclipta_version.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace about {

namespace {

[[noreturn]] void answer(const char *program, const char *text, const char *more = "") {
    std::fputs(text, stdout);
    std::fputs(more, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: write error\n", program);
        std::exit(1);
    }
    std::exit(0);
}

} // namespace

void dialogue_arguments(int argc, char **argv, const char *program, const char *usage) {
    if (argc < 2)
        return;
    // the short forms are the companions' own: -h and -V
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    const bool show_version =
        std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0;
    if (argc == 2 && help)
        answer(program, usage);
    if (argc == 2 && show_version) {
        std::printf("%s " ECLIPTA_VERSION "\n", program);
        answer(program, ECLIPTA_LICENCE);
    }
    // One of the two and nothing after it: name the first argument that does not belong.
    const char *wrong = help || show_version ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unexpected argument '%s'; see '%s --help'\n", program, wrong,
                 program);
    std::exit(2);
}

} // namespace about
