/*
 * Registers the game's types before any benchmark runs; an unrecognized argument ends the program
 * with 1.
 */
#include <benchmark/benchmark.h>

#include "game_types.h"

int main(int argc, char** argv) {
    outpost::register_all_types();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
