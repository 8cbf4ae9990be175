/*
 * Composes output names and queues the files of a diagram, with the data and the script ahead of
 * the picture that depends on them.
 */
#include "output.h"
#include <filesystem>

namespace plot {

std::string out_path(const Output &o, const std::string &stem, const std::string &kind,
                     const std::string &extension) {
    // No separator is added after the prefix: "out/", "star", "oc" and "csv" give
    // "out/star.oc.csv".
    return o.prefix + stem + "." + kind + "." + extension;
}

std::string base_name(const std::string &path) {
    return std::filesystem::path(path).filename().string();
}

std::string gp_terminal(const Output &o, const std::string &picture) {
    return gnuplot::terminal(o.format, o.width, o.height, picture);
}

void draw(const Output &o, const std::string &table, const std::string &table_text,
          const std::string &script, const std::string &script_text, const std::string &picture,
          Written &w) {
    w.file(table, table_text);
    w.file(script, script_text);
    // picture is a bare name, placed here beside the script.
    if (o.draw)
        w.picture(script, (std::filesystem::path(script).parent_path() / picture).string());
}

} // namespace plot
