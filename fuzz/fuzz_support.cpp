/*
 * Gives the fuzz targets the surroundings in which an input runs. The start-up hook moves the
 * process into a fresh directory, so the relative names given to put_file, file and
 * console_answers all land there. A target holds an InTarget while it works on an input, and the
 * flag behind it decides whether the wrapped _Exit traps or really exits. The checks report
 * through fail, which does not return.
 */
#include "fuzz_support.h"
#include "recordio/recordio.h"
#include "recordio/units.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {
bool in_target = false;
}

// The record layer ends the program through _Exit; the fuzz targets are linked with
// --wrap=_Exit so that an error report inside a target becomes a kept finding.
extern "C" [[noreturn]] void __real__Exit(int status);
// Status 4 outside an input, and every other status at any time, still ends the process as usual.
extern "C" [[noreturn]] void __wrap__Exit(int status) {
    if (in_target && status == 4) {
        std::fputs("fuzz: the record layer ended the run with its error report\n", stderr);
        __builtin_trap();
    }
    __real__Exit(status);
}

namespace fuzz {

void init(int *argc, char ***argv) {
    // Static because argc and argv are made to point into these two vectors, and the caller goes
    // on using them after init returns.
    static std::vector<std::string> args;
    static std::vector<char *> ptrs;
    std::string here = std::filesystem::current_path().string() + "/";
    bool prefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        // Must happen before the chdir below: started in /work, -dict=words.txt becomes
        // -dict=/work/words.txt. An absolute path or an empty value stays as it is.
        for (const char *flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
            std::size_t n = std::strlen(flag);
            if (a.compare(0, n, flag) == 0 && a.size() > n && a[n] != '/')
                a = flag + here + a.substr(n);
        }
        prefix = prefix || a.compare(0, 17, "-artifact_prefix=") == 0;
        if (i > 0 && !a.empty() && a[0] != '-' && a[0] != '/')
            a = here + a;
        args.push_back(a);
    }
    if (!prefix)
        args.push_back("-artifact_prefix=" + here);
    // Taken only after the last push_back, since a growing args would move its strings and leave
    // these pointers dangling.
    for (std::string &a : args)
        ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    *argc = int(args.size());
    *argv = ptrs.data();

    const char *tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/eclipta-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX inside dir itself, so from here on dir holds the real name.
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        fail("cannot make the working directory", dir);
    // a normal end removes it; after a finding it stays, with the files of the last input
    static std::string made = dir;
    // atexit takes a plain function, so the lambda can capture nothing and reads the static copy
    // of the path.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    });
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot send the console to /dev/null");
}

InTarget::InTarget() {
    in_target = true;
}
InTarget::~InTarget() {
    in_target = false;
}

void put_file(const char *name, std::string_view bytes) {
    std::FILE *f = std::fopen(name, "wb");
    if (!f)
        fail("cannot write", name);
    // An empty view may carry a null pointer; the file has been created or emptied by fopen
    // already.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A file that cannot be opened gives the same empty string as an empty one, so check_records
// accepts both.
std::string file(const char *name) {
    std::string s;
    std::FILE *f = std::fopen(name, "rb");
    if (!f)
        return s;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

void console_answers(std::string_view answers) {
    put_file("console.in", answers);
    if (!std::freopen("console.in", "rb", stdin))
        fail("cannot replace the console input");
    // a fresh console unit: no look-ahead, no end of file met, connected on first use
    rio::units::console_in() = rio::units::Unit{};
}

void end_session() {
    rio::close_all();
}

void check_records(const char *name) {
    std::string s = file(name);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))
            fail("a CR without its LF in", name);
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            fail("an LF without its CR in", name);
    }
    if (!s.empty() && s.back() != '\n')
        fail("the last record has no line end in", name);
}

// The byte after a CR is dropped whatever it is: both "a\r\nb" and "a\rXb" give the lines a and b.
std::vector<std::string> split_lines(std::string_view b) {
    std::vector<std::string> lines;
    std::string cur;
    bool open = false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        char c = b[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            open = false;
            if (c == '\r')
                ++i; // the byte after a CR belongs to the line end
            continue;
        }
        cur += c;
        open = true;
    }
    if (open)
        lines.push_back(cur);
    return lines;
}

void fail(const char *what, std::string_view detail) {
    // The explicit length is needed because a string_view need not end in a NUL.
    std::fprintf(stderr, "fuzz finding: %s %.*s\n", what,
                 int(detail.size() > 2000 ? 2000 : detail.size()), detail.data());
    std::abort();
}

std::uint8_t Bytes::byte() {
    if (n == 0)
        return 0;
    --n;
    return *p++;
}

std::uint32_t Bytes::u32() {
    std::uint32_t v = 0;
    // The first byte taken is the highest: 01 02 03 04 gives 0x01020304, and with only 01 02 left
    // the result is 0x01020000.
    for (int i = 0; i < 4; ++i)
        v = v << 8 | byte();
    return v;
}

std::uint64_t Bytes::u64() {
    return std::uint64_t(u32()) << 32 | u32();
}

// The view points into the fuzz input without copying it, so it lives no longer than that input.
std::string_view Bytes::rest() {
    std::string_view s(reinterpret_cast<const char *>(p), n);
    p += n;
    n = 0;
    return s;
}

} // namespace fuzz

// Every target starts the same way: libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    fuzz::init(argc, argv);
    return 0;
}
