// bench.exe FILE [NAME...] runs the benchmarks, or those named, prints a table and writes it to FILE with tabs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "benchmarks.h"
#include "framework/win32/scope_exit.h"
#include "subjects.h"
#include "support/container/server_library.h"

namespace vtl::bench {
namespace {

void Report(const Benchmark& benchmark, Figures figures, std::FILE* file) {
    const double ratio = figures.ours / figures.reference;
    std::printf("%-14s %10.3f %10.3f  %-10s %6.2f %9.2f%s\n", benchmark.name, figures.ours, figures.reference,
                benchmark.unit, ratio, benchmark.ratioToReach, ratio <= benchmark.ratioToReach ? "" : "  missed");
    std::fflush(stdout);
    std::fprintf(file, "%s\t%.3f\t%.3f\t%s\t%.2f\n", benchmark.name, figures.ours, figures.reference, benchmark.unit,
                 ratio);
}

void Run(const char* path, const std::vector<std::string_view>& names) {
    for (const std::string_view name : names) {
        if (std::ranges::count(Benchmarks(), name, &Benchmark::name) == 0)
            throw std::runtime_error("no benchmark " + std::string(name));
    }
    std::FILE* file = std::fopen(path, "wb");
    if (!file) throw std::runtime_error(std::string("cannot write ") + path);
    const ScopeExit close([&] { std::fclose(file); });

    for (const char* library : {"vtll7.dll", "VTOGUB7.DLL", "tabulon.dll"}) test::RegisterLibrary(library);
    test::Form form("Benchmarks", FormSize);
    std::printf("%-14s %10s %10s  %-10s %6s %9s\n", "name", "ours", "reference", "unit", "ratio", "to reach");
    std::fprintf(file, "name\tours\treference\tunit\tratio\n");
    for (const Benchmark& benchmark : Benchmarks()) {
        if (names.empty() || std::ranges::count(names, benchmark.name)) Report(benchmark, benchmark.run(form), file);
    }
}

}  // namespace
}  // namespace vtl::bench

int main(int argc, char** argv) {
    OleInitialize(nullptr);
    const vtl::ScopeExit uninitialize([] { OleUninitialize(); });
    try {
        if (argc < 2) throw std::runtime_error("usage: bench FILE [NAME...]");
        vtl::bench::Run(argv[1], {argv + 2, argv + argc});
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
