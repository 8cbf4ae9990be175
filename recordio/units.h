// The unit table: one entry per file unit, and the console pair. Internal to the record layer.
#pragma once
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace rio::units {

constexpr int NAME_MAX = 51;
constexpr int RECORD_MAX = 1024; // longest output record kept; the program's longest is 90

constexpr int AHEAD_MAX = 256;     // the longest line a free-form read takes at once
constexpr int WRITTEN_MAX = 16384; // written records held before they are handed to the file

enum class Last { none, reading, writing };

struct Unit {
    bool connected = false;
    std::FILE *fp = nullptr;
    char name[NAME_MAX + 1] = {};
    bool read_only = false;
    Last last = Last::none;
    long records = 0; // records read or written since the connection or the last rewind
    bool eof = false;
    // input stream: one character of look-ahead, taken apart into line ends
    int cur = 0;           // the current character, rec::LINE_END or rec::END_OF_FILE
    bool loaded = false;   // cur holds a character not yet stepped over
    int loaded_raw = 0;    // bytes of the file that cur took (0 at the end of the file)
    bool after_cr = false; // cur is a line end made by a CR: the next byte goes with it
    bool line_has_chars = false;
    int in_col = 0;
    // bytes taken from the file ahead of the look-ahead (a free-form read of numbers takes
    // its line at once), read before the file's next ones
    char ahead[AHEAD_MAX] = {};
    int ahead_len = 0;
    int ahead_pos = 0;
    // output record
    char out[RECORD_MAX + 2] = {}; // room for the CR LF of a file record
    int out_len = 0;
    int out_col = 0;
    // Whole records written and not yet handed to the file. The layer hands them to the
    // descriptor itself (never through fp), so that a run stopped by a signal can still
    // hand on every complete record and nothing more. fp only reads: it lets go of its
    // buffer before the descriptor cuts or writes the file, and is sought before it reads
    // again, so that it never serves bytes the writes have changed.
    char written[WRITTEN_MAX] = {};
    int written_len = 0;
    int fd = -1;
    bool keep_backup = false; // the first cut keeps the old contents as name.~N~
    bool is_log = false;      // connected as a log: no unit of the run reads its file
    bool reads_log = false;   // the file is a log of this run: reading it is refused
    dev_t dev = 0;            // the open file, as the system knows it
    ino_t ino = 0;
    unsigned named_line = 0; // the statement that last named the unit's file
    const char *named_file = "";
};

constexpr int UNIT_COUNT = 11; // file units 1 to 10; entry 0 stays unused

extern Unit table[UNIT_COUNT];
Unit &console_out();
Unit &console_in();
// The file unit of a number; null when the number names no unit.
inline Unit *file_unit(int unit) {
    return unit < 0 || unit >= UNIT_COUNT ? nullptr : &table[unit];
}
// Stands for every number that names no unit: it is never connected, so a record begun on
// it fails at its end, and a read at its start, as on a unit connected to no file.
Unit &no_unit();
inline Unit &out_unit(int unit) {
    Unit *u = file_unit(unit);
    return unit == 0 ? console_out() : u ? *u : no_unit();
}
Unit &console_input(); // connected to standard input on first use
inline Unit &in_unit(int unit) {
    Unit *u = file_unit(unit);
    return unit == 0 ? console_input() : u ? *u : no_unit();
}

// Puts n characters at the record's column, filling a gap left by a column move with
// blanks; characters beyond the longest record kept are dropped.
inline void put_chars(Unit &u, const char *s, int n) {
    int room = RECORD_MAX - u.out_col;
    int kept = n < room ? n : (room > 0 ? room : 0);
    if (kept > 0) {
        int gap = u.out_col - u.out_len;
        if (gap == 1) // the common 1X between fields
            u.out[u.out_len] = ' ';
        else if (gap > 0)
            std::memset(u.out + u.out_len, ' ', static_cast<std::size_t>(gap));
        std::memcpy(u.out + u.out_col, s, static_cast<std::size_t>(kept));
        if (u.out_len < u.out_col + kept)
            u.out_len = u.out_col + kept;
    }
    u.out_col += n;
}

// Room for n > 0 characters at the record's column, the gap before it filled with blanks
// as put_chars fills it; null when they would pass the longest record kept.
inline char *reserve_chars(Unit &u, int n) {
    if (n > RECORD_MAX - u.out_col)
        return nullptr;
    int gap = u.out_col - u.out_len;
    if (gap == 1)
        u.out[u.out_len] = ' ';
    else if (gap > 0)
        std::memset(u.out + u.out_len, ' ', static_cast<std::size_t>(gap));
    char *room = u.out + u.out_col;
    u.out_col += n;
    if (u.out_len < u.out_col)
        u.out_len = u.out_col;
    return room;
}

// Hands the written records of a unit to its file; returns an error number.
int hand_on(Unit &u);
// Hands the written records of every file unit to its file; returns an error number.
int flush_files(int &failed_unit);
// Closes every file unit, its written records handed on as far as they go.
void close_quietly();
// The system's reason (errno) of the last failure to open, write or back up a file; 0
// when there is none to tell.
extern int reason;
// Makes a unit ready for writing: the first write after a connection, a rewind or a read
// cuts the file off at the current position, after a numbered backup of a unit connected
// to keep one. Returns an error number.
int start_writing(Unit &u);
// Copies the open regular file of the unit, its first size bytes, to base.~N~ beside
// base, N one more than the highest number of such a backup there; never over an
// existing file. The backup is whole on the disk before this returns, or absent.
// base is the file's own path: the target of a symbolic link. Returns an error number.
int numbered_backup(const Unit &u, long long size);

// Signals that end the run. While written records are changed or handed on, or while
// the console shows a record whose file record may still follow, a signal is only noted;
// the layer acts on it where every record shown stands whole in its file.
extern volatile std::sig_atomic_t busy;  // written records are being changed or handed on
extern volatile std::sig_atomic_t owed;  // the console shows a record its file may still get
extern volatile std::sig_atomic_t noted; // the signal that came meanwhile, or 0
void stop_now(int sig);                  // hands on every written record, exits 128 + sig
inline void act_on_signal() {
    if (noted && !busy)
        stop_now(noted);
}
// The current position of a unit in its file, look-ahead and bytes ahead excluded.
long position(Unit &u);

} // namespace rio::units
