// The safe path from a companion to gnuplot: texts that stay inside their gnuplot strings,
// output names that are plain files, and gnuplot run without a shell.
//
// A companion that draws a picture:
//   1. resolves the program once, at start-up, before anything changes directory:
//        std::string program = gnuplot::find_program(given); // absolute, or empty
//   2. names its files from a prefix and a stem (gnuplot::file_stem of a star's name) and
//      checks the prefix with gnuplot::output_name_fault; a fault is a usage error;
//   3. queues its tables, scripts and pictures in a gnuplot::Job, naming the inputs that
//      must never be written over, and calls Job::finish, which refuses a clash with an
//      input before anything is written, makes the directories, writes each file and runs
//      gnuplot on each script in the script's directory;
//   4. returns Outcome::status: EXIT_OK, EXIT_NOT_DRAWN (files written, a picture not drawn:
//      gnuplot missing or failed), EXIT_NOT_WRITTEN (a file could not be written, or would
//      have written over an input; Outcome::why names the file and the system's reason).
//
// In a script every user text goes through gnuplot::literal (a single-quoted string that
// no text can leave: gnuplot expands neither backquotes nor macros inside it) or
// gnuplot::comment; file names through gnuplot::file_literal. Scripts say
// "set encoding utf8": texts are converted to UTF-8 by both.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gnuplot {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NOT_DRAWN = 3;
constexpr int EXIT_NOT_WRITTEN = 4;

// A text as UTF-8: a text that is valid UTF-8 is kept, any other is read as ISO 8859-2
// (the encoding of the programs' files, whose one Polish letter is the byte 0xE6).
std::string to_utf8(std::string_view text);

// A text in UTF-8 with every control character (C0, DEL and C1, line ends and NUL among
// them) as a blank: a name for a table or a message.
std::string printable(std::string_view text);

// A text as a gnuplot string literal in single quotes, in UTF-8: every control character
// (C0, DEL and C1, line ends and NUL among them) becomes a blank, a quote is doubled.
std::string literal(std::string_view text);
// Lines as one gnuplot string expression that breaks between them: 'a'."\n".'b'.
std::string literal_lines(const std::vector<std::string> &lines);
// A text for the rest of a comment line: control characters become blanks and
// backslashes '/', so that it can neither end the line nor continue the comment.
std::string comment(std::string_view text);
// A file in gnuplot's working directory, by its last component, as a literal that gnuplot
// can take neither for a pipe nor for a command: './NAME'.
std::string file_literal(std::string_view path);

// A name (a star's, a file's) as part of a file name: Polish and other ISO 8859-2 letters
// turned into their base letters, lower case, blanks to '-', only letters, digits, '-',
// '_' and '+' kept; "star" when nothing is left ("Złota ć" is "zlota-c").
std::string file_stem(std::string_view name);

// Why a path or prefix cannot begin output names, or empty: a control character, or a
// last component beginning with '|' or '<' (a pipe to gnuplot, whatever is put after it).
std::string output_name_fault(std::string_view path);

// The gnuplot program as an absolute path: the one given (a path with '/' taken from the
// current directory, a bare name looked up on PATH), else gnuplot on PATH, else the one
// found when the program was built; relative entries of PATH are taken from the current
// directory. Empty when there is none, or the one given cannot be run.
std::string find_program(const std::string &given);

// Runs the program on a script in the script's own directory, with an argument vector and
// no shell. Empty when gnuplot exited with 0, else what went wrong.
std::string run(const std::string &program, const std::string &script);

// The terminal and output lines for a picture in png, svg or pdf (width and height in
// pixels; pdf: hundredths of an inch), drawn in UTF-8.
std::string terminal(const std::string &format, int width, int height, const std::string &picture);

struct Outcome {
    int status = EXIT_OK;
    std::vector<std::string> written; // in order
    std::string why;                  // when status is not EXIT_OK
};

// What a run writes and draws, done at once by finish.
class Job {
  public:
    // A file that must not be written over; one that does not exist is passed over.
    void input(const std::string &path);
    // A file to be written with the text.
    void file(const std::string &path, const std::string &text);
    // A picture that the script (queued before it) draws, in the script's directory.
    void picture(const std::string &script, const std::string &picture);
    // Refuses an output that is an input, or a name that is not a plain file, before any
    // file is written; then writes the files in order and, with a program, draws the
    // pictures. Without a program (empty) no picture is drawn: draw says whether one was
    // wanted, and the Outcome says the pictures are missing then.
    Outcome finish(const std::string &program, bool draw) const;

  private:
    struct Item {
        std::string path, text;
        bool is_picture = false;
        std::string script; // of a picture
    };
    std::vector<std::string> inputs_;
    std::vector<Item> items_;
};

} // namespace gnuplot
