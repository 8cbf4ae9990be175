// What every fuzz target shares: a working directory of its own, files written from the
// fuzz input, console answers replaced by a file, the end of a session, the checks of the
// results log, and the record model's own split of input bytes into lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Moves into a fresh directory under TMPDIR and sends standard output (the console) to
// /dev/null; once per process, from LLVMFuzzerInitialize (defined here for every target)
// with its arguments. Corpus
// directories and artifact paths given relative to the directory the fuzzer was started
// in are made absolute first, and crash files go there unless -artifact_prefix says else.
void init(int *argc, char ***argv);

// While a target runs an input, an error report of the record layer (exit status 4) is a
// finding: it traps, so that libFuzzer keeps the input. Reads with end handling never
// report; plain reads are only given inputs that a read with end handling accepted.
struct InTarget {
    InTarget();
    ~InTarget();
};

void put_file(const char *name, std::string_view bytes);
std::string file(const char *name);

// The console input becomes these bytes, read from the start as a fresh console.
void console_answers(std::string_view answers);

// Closes every unit, as the end of a run does.
void end_session();

// Traps unless the file is a sequence of records each ended by CR LF, with no CR or LF
// inside a record.
void check_records(const char *name);

// The input lines as the record layer must see them: a line ends at a CR, which takes the
// byte after it along, or at a lone LF; a last line without a line end is a whole line.
std::vector<std::string> split_lines(std::string_view bytes);

// Aborts with a message; the input is kept by libFuzzer.
[[noreturn]] void fail(const char *what, std::string_view detail = {});

// Takes bytes from the front of the fuzz input; zeros when it runs out.
struct Bytes {
    const std::uint8_t *p;
    std::size_t n;
    std::uint8_t byte();
    std::uint32_t u32();
    std::uint64_t u64();
    std::string_view rest();
};

} // namespace fuzz
