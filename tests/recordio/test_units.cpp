// File units: what connecting does to existing and missing files, the cut at the first
// write, reconnection, rewinding, and the failures that end the program.
#include "io_fixture.h"
#include "recordio/recordio.h"
#include <chrono>

namespace {

using rio::Handling;
using Units = InTempDir;

TEST_F(Units, AnOldFileStaysUntilTheFirstWriteThenOnlyNewRecords) {
    put_file("log.txt", "old contents\r\nmore\r\n");
    rio::connect(5, "log.txt");
    rio::connect(6, "log.txt");
    rio::rewind(6);
    EXPECT_EQ(file("log.txt"), "old contents\r\nmore\r\n");
    rio::write_list(5, {"new"});
    rio::write_list(5, {"second"});
    rio::rewind(5); // hands the output to the file
    EXPECT_EQ(file("log.txt"), "new\r\nsecond\r\n");
    rio::Text<6> t{};
    ASSERT_TRUE(rio::read_list(6, {t})); // another unit on the same file reads it from the start
    EXPECT_EQ(std::string(rio::view(t)), "new   ");
}

TEST_F(Units, AMissingFileIsCreatedEmpty) {
    rio::connect(2, "  fresh.dat   ");
    EXPECT_TRUE(std::filesystem::exists("fresh.dat"));
    double x = 0;
    EXPECT_FALSE(rio::read_list(2, {x}, Handling::end));
    EXPECT_EQ(file("fresh.dat"), "");
}

TEST_F(Units, ReconnectingTheSameFileKeepsThePosition) {
    put_file("a.txt", "1\r\n2\r\n3\r\n");
    put_file("A.TXT", "9\r\n");
    std::filesystem::create_hard_link("a.txt", "b.txt");
    double x = 0;
    rio::connect(2, "a.txt");
    ASSERT_TRUE(rio::read_list(2, {x}));
    rio::connect(2, "a.txt   ");
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 2);
    rio::connect(2, "b.txt"); // the same file under another name
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 3);
    rio::connect(2, "A.TXT"); // another file: letter case matters here
    ASSERT_TRUE(rio::read_list(2, {x}));
    EXPECT_EQ(x, 9);
}

TEST_F(Units, WritingAfterReadingCutsTheFileThere) {
    put_file("c.txt", "1\r\n2\r\n3\r\n");
    double x = 0;
    rio::connect(4, "c.txt");
    ASSERT_TRUE(rio::read_list(4, {x}));
    rio::write_list(4, {"x"});
    rio::rewind(4);
    EXPECT_EQ(file("c.txt"), "1\r\nx\r\n");
}

TEST_F(Units, StatusOldNeedsTheFile) {
    put_file("curve.dat", "1 2\r\n");
    rio::connect_old(10, "curve.dat");
    EXPECT_EXIT(rio::connect_old(10, "nothere.dat"), ::testing::ExitedWithCode(4), "Error 151");
    EXPECT_FALSE(std::filesystem::exists("nothere.dat"));
}

// The programs beside eclipta read a file only where it exists: a missing one is neither
// created nor fatal, and the unit keeps the file it had.
TEST_F(Units, ConnectingAnExistingFileOnlySaysWhereItIsMissing) {
    put_file("a.dat", "1\r\n2\r\n");
    ASSERT_TRUE(rio::connect_existing(3, "a.dat", "curve"));
    double x = 0;
    ASSERT_TRUE(rio::read_list(3, {x}));
    EXPECT_FALSE(rio::connect_existing(3, "nothere.dat", "curve"));
    EXPECT_FALSE(std::filesystem::exists("nothere.dat"));
    ASSERT_TRUE(rio::read_list(3, {x}));
    EXPECT_EQ(x, 2);
    rio::close_all();
}

TEST_F(Units, FailuresOfConnectionAndRewind) {
    EXPECT_EXIT(rio::connect(2, "no/such/dir/x.dat"), ::testing::ExitedWithCode(4), "Error 145");
    EXPECT_EXIT(rio::rewind(7), ::testing::ExitedWithCode(4), "Error 139");
}

// A number that names no unit fails as a unit connected to no file does.
TEST_F(Units, NumbersOutsideTheUnitsAreConnectedToNoFile) {
    const rio::Format f("(F5.1)");
    double x = 0;
    EXPECT_EXIT(rio::write_list(11, {"x"}), ::testing::ExitedWithCode(4), "Error 139.*Unit=11");
    EXPECT_EXIT(rio::write_fmt(rio::MAX_UNIT + 1, f, {1.0}), ::testing::ExitedWithCode(4),
                "Error 139");
    EXPECT_EXIT(rio::write_fmt_both(rio::CONSOLE, 12, f, {1.0}), ::testing::ExitedWithCode(4),
                "Error 139.*Unit=12");
    EXPECT_EXIT(rio::read_list(-1, {x}), ::testing::ExitedWithCode(4), "Error 139");
    EXPECT_EXIT(rio::read_fmt(1000, f, {x}), ::testing::ExitedWithCode(4), "Error 139");
    EXPECT_FALSE(rio::read_list(11, {x}, Handling::end));
    EXPECT_FALSE(rio::read_fmt(3, f, {x}, Handling::end)); // within the table, never connected
    EXPECT_TRUE(rio::at_end(11));
}

void nest(int level, int levels) {
    static const char *const names[] = {"R0",  "R1",  "R2",  "R3",  "R4",  "R5",  "R6",
                                        "R7",  "R8",  "R9",  "R10", "R11", "R12", "R13",
                                        "R14", "R15", "R16", "R17", "R18", "R19"};
    rio::Routine r(names[level], rio::Where::current());
    if (level + 1 < levels)
        nest(level + 1, levels);
    else
        rio::rewind(7);
}

TEST_F(Units, TheReportOfADeepCallKeepsItsOutermostCallers) {
    EXPECT_EXIT(nest(0, 20), ::testing::ExitedWithCode(4),
                "Error 139(.|\n)*Called by R1 (.|\n)*Called by R0 ");
}

TEST_F(Units, TheReportKeepsEveryRecordWrittenBefore) {
    EXPECT_EXIT(
        {
            rio::connect(1, "oc.out");
            rio::write_list(1, {"kept"});
            put_file("bad.txt", "zz\r\n");
            rio::connect(2, "bad.txt");
            double x;
            rio::read_list(2, {x});
        },
        ::testing::ExitedWithCode(4), "Error 112.*File=bad.txt, Unit=2");
    EXPECT_EQ(file("oc.out"), "kept\r\n");
}

TEST_F(Units, AConnectionKeepingABackupCopiesTheOldFileJustBeforeItsFirstCut) {
    std::filesystem::create_directory("logs");
    put_file("logs/run.log", "last night\r\n");
    put_file("logs/run.log.~02~", "two\r\n");     // the number of a backup, leading zero
    put_file("logs/run.log.~7~x", "not one\r\n"); // no backup names
    put_file("logs/run.log.~-9~", "not one\r\n");
    put_file("logs/other.log.~8~", "another file's\r\n");
    auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
    std::filesystem::last_write_time("logs/run.log", written);
    rio::connect_log(8, "logs/run.log", {.numbered_backup = true});
    rio::rewind(8);
    EXPECT_FALSE(std::filesystem::exists("logs/run.log.~3~")); // nothing written yet
    rio::write_list(8, {"tonight"});
    EXPECT_EQ(file("logs/run.log.~3~"), "last night\r\n");
    EXPECT_EQ(std::filesystem::last_write_time("logs/run.log.~3~"), written);
    rio::write_list(8, {"more"});
    rio::rewind(8);
    rio::write_list(8, {"again"}); // a later cut of the same connection keeps nothing
    rio::rewind(8);
    EXPECT_EQ(file("logs/run.log"), "again\r\n");
    EXPECT_FALSE(std::filesystem::exists("logs/run.log.~4~"));
    EXPECT_EQ(file("logs/run.log.~02~"), "two\r\n");
    // an empty file has nothing to keep
    put_file("empty.log", "");
    rio::connect_log(8, "empty.log", {.numbered_backup = true});
    rio::write_list(8, {"first"});
    EXPECT_FALSE(std::filesystem::exists("empty.log.~1~"));
}

TEST_F(Units, ALogIsHeldAgainstOtherRunsAndReadByNoUnit) {
    put_file("run.log", "last night\r\n");
    std::filesystem::create_hard_link("run.log", "same.log");
    rio::connect_log(8, "run.log", {.held = true});
    rio::connect(9, "same.log");
    double x = 0;
    // a read with end handling does not pass over it quietly either
    EXPECT_EXIT(rio::read_list(9, {x}, Handling::end), ::testing::ExitedWithCode(4),
                "Error 164: .*File=same.log, Unit=9");
    EXPECT_EXIT(rio::connect_old(10, "same.log");
                (void)rio::at_end(10), ::testing::ExitedWithCode(4), "Error 164");
    // another run (the child of a fork opens the file afresh) finds it held
    EXPECT_EXIT(rio::connect_log(7, "run.log", {.held = true}), ::testing::ExitedWithCode(4),
                "Error 163: .*File=run.log, Unit=7");
    EXPECT_EQ(file("run.log"), "last night\r\n");
    rio::connect(9, "other.log"); // the unit may serve another file again
    rio::connect(8, "other2.log");
}

// The next line of unit 2 under (A8), or "<end>" at the end of the file.
std::string next_line(int unit = 2) {
    rio::Text<8> t{};
    if (!rio::read_fmt(unit, rio::Format{"(A8)"}, {t}, Handling::end))
        return "<end>";
    std::string line(rio::view(t));
    return line.erase(line.find_last_not_of(' ') + 1);
}

TEST_F(Units, ReadsAfterWritesMeetTheFileAsWritten) {
    put_file("c.txt", "1\r\n2\r\n3\r\n");
    rio::connect(2, "c.txt");
    EXPECT_EQ(next_line(), "1");
    rio::write_list(2, {"x"}); // the file is now 1, x
    EXPECT_EQ(next_line(), "<end>") << "the lines cut off are gone";
    rio::rewind(2);
    EXPECT_EQ(next_line(), "1");
    EXPECT_EQ(next_line(), "x");
    EXPECT_EQ(next_line(), "<end>");
    EXPECT_EQ(file("c.txt"), "1\r\nx\r\n");
}

TEST_F(Units, RewindsReconnectionsReadsAndWritesAgreeWithTheSequentialFile) {
    // Expected lines traced by hand through the file: a line ends at CR LF or at the end of
    // the file, a write after a read cuts the file where the read stopped and appends.
    put_file("u.dat", "ab \r\n,1ab ");
    auto skip = [] { return bool(rio::read_list(2, {}, Handling::end)); };
    rio::connect(2, "u.dat");
    EXPECT_TRUE(skip());
    EXPECT_EQ(next_line(), ",1ab"); // the last line has no line end
    rio::connect(2, " u.dat ");
    rio::rewind(2);
    EXPECT_TRUE(skip());
    EXPECT_TRUE(skip());
    rio::write_list(2, {"yy', "}); // right after the last line: ab | ,1ab yy',
    EXPECT_FALSE(skip());
    rio::connect(2, " u.dat ");
    rio::write_list(2, {"'xyxy ,'"}); // ab | ,1ab yy', | 'xyxy ,'
    rio::connect(2, " u.dat ");
    rio::rewind(2);
    EXPECT_TRUE(skip());
    EXPECT_TRUE(skip());
    rio::write_list(2, {"yyy ,"}); // ab | ,1ab yy', | yyy ,
    EXPECT_EQ(next_line(), "<end>") << "no byte of the line cut off is read";
    rio::connect(2, " u.dat ");
    rio::rewind(2);
    EXPECT_TRUE(skip());
    rio::rewind(2);
    EXPECT_EQ(next_line(), "ab");
    EXPECT_EQ(next_line(), ",1ab yy'");
    EXPECT_EQ(next_line(), "yyy ,");
    EXPECT_EQ(next_line(), "<end>");
    EXPECT_EQ(file("u.dat"), "ab \r\n,1ab yy', \r\nyyy ,\r\n");
}

TEST_F(Units, ARewindReadsWhatAnotherUnitOfTheFileWroteMeanwhile) {
    put_file("s.txt", "1\r\n2\r\n");
    rio::connect(6, "s.txt");
    rio::rewind(6);
    EXPECT_EQ(next_line(6), "1");
    rio::connect(5, "s.txt");
    rio::write_list(5, {"new"});
    rio::rewind(5); // hands the record to the file
    rio::rewind(6);
    EXPECT_EQ(next_line(6), "new");
    EXPECT_EQ(next_line(6), "<end>");
}

} // namespace
