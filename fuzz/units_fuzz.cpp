// One file unit under a random sequence of connections, rewinds, reads and writes, held
// against a model of the sequential file: a read takes the next line (a CR takes the byte
// after it along, a lone LF ends a line too), the first write after a connection, a rewind
// or a read cuts the file at the position and appends, the end of the file stays met until
// a rewind. Every read and the file left at the end must agree with the model.
#include "fuzz_support.h"
#include "recordio/recordio.h"
#include <string>

namespace {

constexpr int UNIT = 2;
constexpr rio::Format LINE{"(A20)"};

struct Model {
    std::string file;
    std::size_t pos = 0;
    bool eof = false;
    bool writing = false;

    // The next line, or false at the end of the file.
    bool read(std::string &line) {
        writing = false;
        if (eof || pos >= file.size()) {
            eof = true;
            return false;
        }
        line.clear();
        while (pos < file.size() && file[pos] != '\r' && file[pos] != '\n')
            line += file[pos++];
        if (pos < file.size())
            pos += file[pos] == '\r' ? 2 : 1;
        if (pos > file.size())
            pos = file.size();
        return true;
    }
    void write(const std::string &rec) {
        if (!writing)
            file.resize(pos);
        file += rec + "\r\n";
        pos = file.size();
        writing = true;
    }
    void rewind() {
        pos = 0;
        eof = false;
        writing = false;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzz::InTarget scope;
    fuzz::Bytes in{data, size};
    // the file's first contents, then the operations
    const std::size_t first = in.byte() % 64;
    Model m;
    for (std::size_t i = 0; i < first; ++i)
        m.file += char("ab \r\n,1"[in.byte() % 7]);
    fuzz::put_file("u.dat", m.file);
    rio::connect(UNIT, "u.dat");
    for (int step = 0; step < 64 && in.n > 0; ++step) {
        std::uint8_t op = in.byte() % 5;
        if (op == 0) {
            rio::connect(UNIT, " u.dat "); // the same file: nothing changes
        } else if (op == 1) {
            rio::rewind(UNIT);
            m.rewind();
        } else if (op == 2) {
            std::string rec;
            for (int k = in.byte() % 12; k > 0; --k)
                rec += char("xy ,'"[in.byte() % 5]);
            rio::write_list(UNIT, {std::string_view(rec)});
            m.write(rec);
        } else if (op == 3) {
            std::string line;
            bool want = m.read(line);
            if ((rio::read_list(UNIT, {}, rio::Handling::end) == rio::ok) != want)
                fuzz::fail("a line read where the model has none, or none where it has one");
        } else {
            std::string line;
            bool want = m.read(line);
            rio::Text<20> t{};
            bool got = rio::read_fmt(UNIT, LINE, {t}, rio::Handling::end) == rio::ok;
            line.resize(20, ' ');
            if (got != want || (got && std::string(rio::view(t)) != line))
                fuzz::fail("a line read differs from the model:", line);
        }
    }
    fuzz::end_session();
    if (fuzz::file("u.dat") != m.file)
        fuzz::fail("the file left differs from the model:", m.file);
    return 0;
}
