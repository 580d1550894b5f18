// The gun-upgrade table, data/text/GunUpgrades.txt: split, checked, and every line read
// for counters in, below and past its list, as the shop reads it.
#include <climits>
#include <string>
#include <vector>

#include "flow/GunUpgradeTable.h"
#include "fuzz_data.h"

using namespace outpost;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = split_at_line_feeds(fuzz::as_text(data, size));
    std::vector<std::string> faults = check_gun_table(lines);
    if (static_cast<int>(lines.size()) < kGunTableLines && faults.empty()) __builtin_trap();
    for (const std::string& line : lines) {
        StatEntry first = read_stat(line, 0);
        if (!first.ok) continue;
        // Counters are held within the list: below it reads the first entry, past it the last.
        if (read_stat(line, INT_MIN).value != first.value) __builtin_trap();
        StatEntry last = read_stat(line, first.count - 1);
        if (read_stat(line, INT_MAX).value != last.value) __builtin_trap();
        if (read_stat(line, first.count).value != last.value) __builtin_trap();
    }
    return 0;
}
