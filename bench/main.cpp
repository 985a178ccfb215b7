// bench.exe FILE [--profile SAMPLES] [NAME...] runs the benchmarks, or those named, prints a table and writes it to
// FILE with tabs. A benchmark whose work fails is reported as failed, the others still run, and the exit code says so.
// With --profile, the stacks of the main thread are sampled all the while and written to SAMPLES.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "benchmarks.h"
#include "framework/win32/scope_exit.h"
#include "sampling.h"
#include "subjects.h"
#include "support/container/server_library.h"

namespace vtl::bench {
namespace {

// An aim of 0 gives an empty string, so the column stays blank; 1.1 gives "1.10".
std::string Aim(const Benchmark& benchmark) {
    char text[16] = "";
    if (benchmark.aim > 0) std::snprintf(text, sizeof text, "%.2f", benchmark.aim);
    return text;
}

void Report(const Benchmark& benchmark, Figures figures, std::FILE* file) {
    // A lower ratio is better, and a ratio equal to a limit still meets it. With 1.5 to reach and
    // an aim of 1.1, 1.6 is "missed", 1.3 is "short of the aim" and 1.1 has no verdict. The
    // verdict is only printed: it goes neither into the file nor into the exit code.
    const double ratio = figures.ours / figures.reference;
    const bool aimMissed = benchmark.aim > 0 && ratio > benchmark.aim;
    const char* verdict = ratio > benchmark.ratioToReach ? "  missed" : aimMissed ? "  short of the aim" : "";
    std::printf("%-16s %10.3f %10.3f  %-10s %6.2f %9.2f %5s%s\n", benchmark.name, figures.ours, figures.reference,
                benchmark.unit, ratio, benchmark.ratioToReach, Aim(benchmark).c_str(), verdict);
    std::fflush(stdout);
    std::fprintf(file, "%s\t%.3f\t%.3f\t%s\t%.2f\n", benchmark.name, figures.ours, figures.reference, benchmark.unit,
                 ratio);
}

void ReportFailure(const Benchmark& benchmark, const char* why, std::FILE* file) {
    std::printf("%-16s %10s %10s  %-10s %6s %9.2f %5s  failed: %s\n", benchmark.name, "", "", benchmark.unit, "",
                benchmark.ratioToReach, Aim(benchmark).c_str(), why);
    std::fflush(stdout);
    // The empty fields keep the five columns of the header, with "failed" in place of the ratio.
    std::fprintf(file, "%s\t\t\t%s\tfailed\n", benchmark.name, benchmark.unit);
}

/// Answers whether every benchmark that ran did its work.
bool Run(const char* path, const std::vector<std::string_view>& names) {
    // Names are checked before the file is opened, since opening with "wb" would empty earlier
    // results for a mistyped name.
    for (const std::string_view name : names) {
        if (std::ranges::count(Benchmarks(), name, &Benchmark::name) == 0)
            throw std::runtime_error("no benchmark " + std::string(name));
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) throw std::runtime_error(std::string("cannot write ") + path);
    const ScopeExit close([&] { std::fclose(file); });

    for (const char* library : {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll"}) test::RegisterLibrary(library);
    test::Form form("Benchmarks", FormSize);
    std::printf("%-16s %10s %10s  %-10s %6s %9s %5s\n", "name", "ours", "reference", "unit", "ratio", "to reach",
                "aim");
    std::fprintf(file, "name\tours\treference\tunit\tratio\n");
    bool allDone = true;
    for (const Benchmark& benchmark : Benchmarks()) {
        // Benchmarks run in the order of their table, whatever the order of the names, and one
        // named twice runs once.
        if (!names.empty() && std::ranges::count(names, benchmark.name) == 0) continue;
        try {
            Report(benchmark, benchmark.run(form), file);
        } catch (const std::exception& error) {
            ReportFailure(benchmark, error.what(), file);
            allDone = false;
        }
    }
    return allDone;
}

}  // namespace
}  // namespace vtl::bench

int main(int argc, char** argv) {
    OleInitialize(nullptr);
    // Declared outside the `try`, so that OLE is closed only after the form and its controls
    // inside it are gone.
    const vtl::ScopeExit uninitialize([] { OleUninitialize(); });
    try {
        if (argc < 2) throw std::runtime_error("usage: bench FILE [--profile SAMPLES] [NAME...]");
        std::vector<std::string_view> names(argv + 2, argv + argc);
        // Declared outside the `if` so that the sampler lives until `Run` has returned.
        std::optional<vtl::bench::Sampler> sampler;
        // The option counts only right after FILE and with a value behind it; elsewhere `Run`
        // rejects it as an unknown name. From `out.txt --profile s.txt repaint`, only `repaint` is
        // left in `names`.
        if (names.size() >= 2 && names[0] == "--profile") {
            sampler.emplace(std::string(names[1]));
            names.erase(names.begin(), names.begin() + 2);
        }
        return vtl::bench::Run(argv[1], names) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
