#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

// The gun-upgrade table: line g is gun g's damage list, line 11 + g its force list and line
// 22 + g its range list; entry n of a list is the stat after n upgrades.
inline constexpr int kGunTableLines = 33;

enum class GunStat : int { Damage = 0, Force = 1, Range = 2 };

inline int gun_table_line(GunStat stat, int gun) {
    return static_cast<int>(stat) * 11 + gun;
}

// Divides at line feeds only, so a line may keep a trailing carriage return.
std::vector<std::string> split_at_line_feeds(std::string_view text);

// One stat list read for a counter of upgrades bought.
struct StatEntry {
    bool ok = false; // every entry of the line is an integer above 0
    int count = 0;   // entries in the line
    int value = 0;   // the entry the counter selects, held within the list
};

// Reads a comma-separated line of integers (white space around each entry ignored) and
// picks entry `counter`; a counter below 0 picks the first entry, one past the end the last.
// Allocates nothing, so the shop can read it every frame.
StatEntry read_stat(std::string_view line, int counter);

// What keeps a table from serving the shop (too few lines, an entry that is not an integer
// above 0), one message per faulty line, naming the line as an
// editor counts it (from 1); empty when the table is good.
std::vector<std::string> check_gun_table(const std::vector<std::string>& lines);

} // namespace outpost
