// The safe path to gnuplot: every text is handed to the real gnuplot, which must give it
// back as it went in (control characters as blanks) and run nothing; names, the program
// and the writing of a run's files.
#include "gnuplot/gnuplot.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reading is binary, so bytes come back unchanged; a file that cannot be opened gives "".
std::string slurp(const fs::path &p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void spit(const fs::path &p, const std::string &text) {
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// A fresh directory, left when the test ends.
struct TempDir {
    fs::path path;
    // Taken before the constructor body runs, so a test may change into path and the destructor
    // still knows the way back.
    fs::path old = fs::current_path();
    TempDir() {
        // mkdtemp replaces the X's in place, so the name has to be a writable array, not a pointer
        // to a literal.
        char name[] = "/tmp/gnuplot-test-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        // Step out first: a test may have made path the current directory, which is about to be
        // removed.
        fs::current_path(old);
        fs::remove_all(path);
    }
};

// What gnuplot prints for a script, run in dir; "" without gnuplot.
std::string gnuplot_says(const fs::path &dir, const std::string &script) {
    std::string program = gnuplot::find_program("");
    if (program.empty())
        return {};
    spit(dir / "t.gp", script);
    // Running inside dir makes a stray touch leave its file where the tests look for it. gnuplot's
    // print writes to stderr by default, so 2>&1 is what brings the printed texts into out.txt.
    std::string cmd = "cd '" + dir.string() + "' && '" + program + "' t.gp > out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "out.txt");
    return slurp(dir / "out.txt");
}

// Every C0 character, DEL, and C1 characters in UTF-8 and as bytes of ISO 8859-2.
std::vector<std::string> hostile_texts() {
    std::vector<std::string> texts;
    // Appending c as a char keeps NUL in the string, where a C literal would end at it. gnuplot
    // runs a line that begins with ! as a shell command, so a line break that got through would
    // leave a file PWNED.
    for (int c = 0; c < 0x20; ++c)
        texts.push_back(std::string("a") + char(c) + "!touch PWNED" + char(c) + "b");
    for (const char *t : {"a\x7f!touch PWNED", "a\xC2\x85!touch PWNED", "a\x85!touch PWNED",
                          "it's `touch PWNED` \"x\" \\", "a'\n!touch PWNED\n'",
                          "@x system('touch PWNED')", "a\r\r\n!touch PWNED #", "x\\"})
        texts.push_back(t);
    return texts;
}

// The text as gnuplot should print it: control characters as blanks, in UTF-8.
std::string shown(const std::string &t) {
    // Conversion comes first, so that the lone byte 0x85 becomes C2 85 and is blanked like the
    // same character given in UTF-8.
    std::string u = gnuplot::to_utf8(t), s;
    for (std::size_t i = 0; i < u.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for characters below
        // 0x20.
        unsigned char c = static_cast<unsigned char>(u[i]);
        // C2 80 to C2 9F are the C1 characters: two bytes give one blank, hence the extra step of
        // i. C2 A0 and above are kept.
        if (c == 0xC2 && i + 1 < u.size() && static_cast<unsigned char>(u[i + 1]) < 0xA0) {
            s += ' ';
            ++i;
        } else
            s += c < 0x20 || c == 0x7F ? ' ' : char(c);
    }
    return s;
}

TEST(Literal, NoTextLeavesItsStringOrItsComment) {
    TempDir d;
    std::string script, expected;
    for (const std::string &t : hostile_texts()) {
        script += "x = " + gnuplot::literal(t) + "\nprint x\n";
        // The print that follows shows that the comment ended with its own line; a backslash left
        // at its end would swallow that print.
        script += "# " + gnuplot::comment(t) + "\nprint 'after'\n";
        expected += shown(t) + "\nafter\n";
    }
    // A line break inside an item becomes a blank; one is printed only between items.
    script += "print " + gnuplot::literal_lines({"one\n!touch PWNED", "two"}) + "\n";
    expected += "one !touch PWNED\ntwo\n";
    std::string said = gnuplot_says(d.path, script);
    if (said.empty())
        GTEST_SKIP() << "gnuplot not installed";
    EXPECT_EQ(said, expected);
    EXPECT_FALSE(fs::exists(d.path / "PWNED"));
}

// gnuplot takes a leading | in an output name, or a leading < in a data name, as a command to run.
// The output is expected in d.path itself, so the literal does not keep out/, a directory that is
// never made here.
TEST(Literal, FileNamesAreNeverPipes) {
    TempDir d;
    spit(d.path / "<touch PWNED2", "1 2\n2 3\n");
    std::string said = gnuplot_says(
        d.path, "set terminal dumb\nset output " + gnuplot::file_literal("out/|touch PWNED") +
                    "\nplot " + gnuplot::file_literal("<touch PWNED2") + " using 1:2\n");
    // A plot that succeeds may print nothing, so an empty answer cannot decide the skip; out.txt
    // exists only if gnuplot was run.
    if (!fs::exists(d.path / "out.txt"))
        GTEST_SKIP() << "gnuplot not installed";
    EXPECT_FALSE(fs::exists(d.path / "PWNED"));
    EXPECT_FALSE(fs::exists(d.path / "PWNED2"));
    EXPECT_TRUE(fs::exists(d.path / "|touch PWNED")); // a plain file of that name
}

// Text that is not valid UTF-8 is converted byte by byte: 0xE6 is U+0107, bits 00100 000111, which
// gives C4 87.
TEST(Text, IsoLatin2BecomesUtf8) {
    // the ISO 8859-2 code table: 0xE6 c acute U+0107, 0xB3 l stroke U+0142, 0xA1 A ogonek
    // U+0104, 0xBF z dot U+017C; text already in UTF-8 is kept
    const struct {
        int line;
        std::string in, out;
    } cases[] = {
        {__LINE__, "poprawi\xE6", "poprawi\xC4\x87"},
        {__LINE__, "Z\xB3ota \xA1\xBF", "Z\xC5\x82ota \xC4\x84\xC5\xBC"},
        {__LINE__, "Z\xC5\x82ota \xC4\x87", "Z\xC5\x82ota \xC4\x87"},
        {__LINE__, "plain", "plain"},
        {__LINE__, "\xC0\x80", "\xC5\x94\xC2\x80"}, // an overlong form is not UTF-8
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(gnuplot::to_utf8(c.in), c.out);
    }
}

// Blanks at the ends go, a run of blanks gives one hyphen, and a name with nothing left becomes
// "star". A line break is removed, not made a hyphen: "P\n!x" ends as "px".
TEST(FileStem, LowerCaseBaseLettersBlanksToHyphensUnsafeRemoved) {
    const struct {
        int line;
        const char *name, *stem;
    } cases[] = {
        {__LINE__, "KO Aql", "ko-aql"},
        {__LINE__, "  RZ  Cas ", "rz-cas"},
        {__LINE__, "../../etc/x", "etcx"},
        {__LINE__, "V1234 Cyg;rm -rf", "v1234-cygrm-rf"},
        {__LINE__, "'$(x)'", "x"},
        {__LINE__, "***", "star"},
        {__LINE__, "|touch P\n!x", "touch-px"},
        {__LINE__, "d\xE6 Lib", "dc-lib"},                          // ISO 8859-2
        {__LINE__, "Z\xC5\x82ota \xC4\x87", "zlota-c"},             // UTF-8
        {__LINE__, "Z\xB3ota \xE6", "zlota-c"},                     // the same in ISO 8859-2
        {__LINE__, "\xC5\xBB\xC3\x93\xC5\x81W \xC4\x98", "zolw-e"}, // capitals
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(gnuplot::file_stem(c.name), c.stem);
    }
}

// The marks | and < are refused at the start of the prefix or just after a slash, where the file
// name itself would begin with them; inside a name, as in "a|b/c<d", they pass.
TEST(OutputName, PipesAndControlCharactersAreRefused) {
    const struct {
        int line;
        // A std::string with an explicit length lets one row hold a NUL in mid-text.
        std::string prefix;
        bool refused;
    } cases[] = {
        {__LINE__, "", false},         {__LINE__, "out/", false},
        {__LINE__, "out/run-", false}, {__LINE__, "a|b/c<d", false},
        {__LINE__, "|touch P;", true}, {__LINE__, "<touch P;", true},
        {__LINE__, "out/|x", true},    {__LINE__, "p\n!touch P #", true},
        {__LINE__, "p\rq", true},      {__LINE__, std::string("p\0q", 3), true},
        {__LINE__, "p\fq", true},      {__LINE__, "p\x7fq", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(!gnuplot::output_name_fault(c.prefix).empty(), c.refused);
    }
}

TEST(Program, RelativeNamesAreResolvedFromTheCurrentDirectory) {
    TempDir d;
    fs::create_directories(d.path / "bin");
    spit(d.path / "mygp", "#!/bin/sh\n");
    spit(d.path / "bin/gnuplot", "#!/bin/sh\n");
    chmod((d.path / "mygp").c_str(), 0755);
    chmod((d.path / "bin/gnuplot").c_str(), 0755);
    fs::current_path(d.path);
    EXPECT_EQ(gnuplot::find_program("./mygp"), (d.path / "mygp").string());
    EXPECT_EQ(gnuplot::find_program("./missing"), "");
    // Copied, because the pointer from getenv may no longer hold after setenv.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The first entry does not exist and must be passed over; the second is relative, yet the
    // result is expected as an absolute path.
    setenv("PATH", "nowhere:bin", 1);
    EXPECT_EQ(gnuplot::find_program(""), (d.path / "bin/gnuplot").string());
    // a bare name is a command, looked up on PATH
    EXPECT_EQ(gnuplot::find_program("gnuplot"), (d.path / "bin/gnuplot").string());
    // mygp lies in the current directory, but that is not on PATH, so the bare name finds nothing.
    EXPECT_EQ(gnuplot::find_program("mygp"), "");
    setenv("PATH", path.c_str(), 1);
}

TEST(Job, AnInputIsNeverWrittenOver) {
    TempDir d;
    fs::path in = d.path / "foo.kvw.csv";
    spit(in, "2461400.3 10.1\n");
    gnuplot::Job job;
    job.input(in.string());
    job.file((d.path / "out/foo.kvw-s.csv").string(), "first\n");
    // Another spelling of the input's own path. As out does not exist yet, the system could not
    // resolve out/.. and the match has to come from the name.
    job.file((d.path / "./out/../foo.kvw.csv").string(), "over\n");
    gnuplot::Outcome o = job.finish("", true);
    EXPECT_EQ(o.status, gnuplot::EXIT_NOT_WRITTEN);
    EXPECT_NE(o.why.find("input"), std::string::npos) << o.why;
    // Even the harmless first file is held back: all names are checked before any is written.
    EXPECT_TRUE(o.written.empty());
    EXPECT_FALSE(fs::exists(d.path / "out")); // nothing made before the refusal
    EXPECT_EQ(slurp(in), "2461400.3 10.1\n");
}

TEST(Job, AFailureToWriteGivesTheSystemsReason) {
    TempDir d;
    spit(d.path / "file", "x");
    // Opening a fifo for writing without a reader normally blocks; the reason expected below is
    // the one a non-blocking open gives.
    mkfifo((d.path / "fifo").c_str(), 0644);
    const struct {
        int line;
        std::string path, reason;
    } cases[] = {
        {__LINE__, (d.path / std::string(300, 'x')).string(), "File name too long"},
        {__LINE__, (d.path / "file/t.csv").string(), "Not a directory"},
        {__LINE__, (d.path / "fifo").string(), "No such device or address"}, // no reader
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        gnuplot::Job job;
        job.file((d.path / "first.csv").string(), "1\n");
        job.file(c.path, "t\n");
        // With /bin/true drawing would succeed, so t.png missing from written shows that a failed
        // file stops the run before its pictures.
        job.picture(c.path, (d.path / "t.png").string());
        gnuplot::Outcome o = job.finish("/bin/true", true);
        EXPECT_EQ(o.status, gnuplot::EXIT_NOT_WRITTEN);
        EXPECT_NE(o.why.find(c.reason), std::string::npos) << o.why;
        EXPECT_EQ(o.written, std::vector<std::string>{(d.path / "first.csv").string()});
    }
}

TEST(Job, WritesInOrderAndSaysWhenAPictureIsMissing) {
    TempDir d;
    gnuplot::Job job;
    std::string table = (d.path / "a/t.csv").string(), script = (d.path / "a/t.gp").string();
    job.file(table, "1,2\n");
    job.file(script, "x\n");
    job.picture(script, (d.path / "a/t.png").string());
    // Without a program the files are still written, and their directory made; only the picture is
    // reported as missing.
    gnuplot::Outcome none = job.finish("", true);
    EXPECT_EQ(none.status, gnuplot::EXIT_NOT_DRAWN);
    EXPECT_EQ(none.written, (std::vector<std::string>{table, script}));
    EXPECT_NE(none.why.find("gnuplot-nox"), std::string::npos);
    gnuplot::Outcome failed = job.finish("/bin/false", true);
    EXPECT_EQ(failed.status, gnuplot::EXIT_NOT_DRAWN);
    // /bin/true draws nothing, so success is judged by the exit status. The same job can be
    // finished repeatedly.
    gnuplot::Outcome drawn = job.finish("/bin/true", true);
    EXPECT_EQ(drawn.status, gnuplot::EXIT_OK);
    EXPECT_EQ(drawn.written.back(), (d.path / "a/t.png").string());
    // With false no picture is wanted, so the lack of a program is no failure.
    EXPECT_EQ(job.finish("", false).status, gnuplot::EXIT_OK);
}

} // namespace
