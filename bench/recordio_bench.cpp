// The record layer's inner loop: free-form lines of two numbers read from a file, and the
// O-C line written to a file under its record format.
#include "recordio/recordio.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int LINES = 100000;

// Each line is a time with five decimals and a type that alternates between 1 and 2: i = 1 gives
// 2450000.73345 and 2. Binary mode keeps the CR LF exactly as written.
void make_input(const char *name) {
    std::FILE *f = std::fopen(name, "wb");
    for (int i = 0; i < LINES; ++i)
        std::fprintf(f, "%.5f %d\r\n", 2450000.12345 + i * 0.61, 1 + i % 2);
    std::fclose(f);
}

void read_two_numbers(benchmark::State &state) {
    make_input("bench_in.txt");
    for (auto _ : state) {
        rio::connect(3, "bench_in.txt");
        // Every pass has to start at the first record, since the pass before it has read the unit
        // to its end.
        rio::rewind(3);
        double t = 0, type = 0;
        long n = 0;
        while (rio::read_list(3, {t, type}, rio::Handling::end))
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}

void write_oc_line(benchmark::State &state) {
    static constexpr rio::Format OC_LINE{"(1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)"};
    rio::connect(4, "bench_out.txt");
    double E = 0;
    for (auto _ : state) {
        for (int i = 0; i < LINES; ++i) {
            // The values run from -0.1 (i % 17 = 0) to 0.0975296 (i % 17 = 16), so both signs pass
            // through F12.8.
            double oc = 0.0123456 * (i % 17) - 0.1;
            rio::write_fmt(4, OC_LINE,
                           {"o-c= ", float(oc), "E= ", float(E), ",Mobs= ", 2450000.12345 + E});
            E += 1;
        }
        rio::rewind(4);
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}

BENCHMARK(read_two_numbers)->Unit(benchmark::kMillisecond);
BENCHMARK(write_oc_line)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    auto dir = std::filesystem::temp_directory_path() / "eclipta-bench";
    std::filesystem::create_directories(dir);
    // The benchmarks open their files by bare name, so the working directory must be set before
    // they run.
    std::filesystem::current_path(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return 0;
}
