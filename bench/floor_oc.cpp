// The floor for choice 5's speed: the least a program can do for the same work. It parses
// a layout-0 file of minima with std::from_chars, reduces each against M0 = 2450000, P = 1,
// and writes the O-C line with std::to_chars to the console (one write per record, as the
// console must be) and to a results file.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

char *field(char *p, double v, int width, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    int n = static_cast<int>(r.ptr - buf);
    for (int i = n; i < width; ++i)
        *p++ = ' ';
    std::memcpy(p, buf, static_cast<std::size_t>(n));
    return p + n;
}

char *text(char *p, const char *s) {
    std::size_t n = std::strlen(s);
    std::memcpy(p, s, n);
    return p + n;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    std::FILE *out = std::fopen(argv[2], "wb");
    if (!in || !out)
        return 2;
    const double M0 = 2450000.0, P = 1.0;
    static char line[4096];
    long n = 0;
    while (std::fgets(line, sizeof line, in)) {
        const char *s = line;
        while (*s == ' ')
            ++s;
        double Mobs = 0;
        auto r = std::from_chars(s, line + std::strlen(line), Mobs);
        if (r.ec != std::errc())
            break;
        double E = std::round((Mobs - M0) / P);
        double oc = Mobs - (E * P + M0);
        char rec[128];
        char *p = rec;
        *p++ = '\r';
        *p++ = '\n';
        p = text(p, "o-c= ");
        *p++ = ' ';
        p = field(p, static_cast<float>(oc), 12, 8);
        p = text(p, "   E= ");
        *p++ = ' ';
        p = field(p, E, 11, 2);
        p = text(p, " ,Mobs=  ");
        p = field(p, Mobs, 15, 7);
        std::fwrite(rec, 1, static_cast<std::size_t>(p - rec), stdout);
        std::fflush(stdout);
        // the results file gets the line with its leading blank and CR LF
        std::fputc(' ', out);
        std::fwrite(rec + 2, 1, static_cast<std::size_t>(p - rec - 2), out);
        std::fputs("\r\n", out);
        ++n;
    }
    std::fprintf(out, " ilosc minimow=%12ld\r\n", n);
    std::fclose(out);
    std::fclose(in);
    return 0;
}
