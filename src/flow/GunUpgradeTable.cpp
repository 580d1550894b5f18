/*
 * Cuts the gun table's text into lines, picks a gun's current stat out of one line, and describes
 * what is wrong with a table. Reading and checking both go through for_each_part and parse_entry
 * and both demand integers above 0, so an entry the check rejects is also one that makes read_stat
 * refuse its line. No state is kept between calls.
 */
#include "flow/GunUpgradeTable.h"

#include <algorithm>
#include <charconv>

namespace outpost {

namespace {

bool is_space(char c) {
    // The carriage return belongs here because lines are cut at line feeds only, so text with CRLF
    // endings leaves one on the last entry.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// The whole trimmed part must be a number: "12x", an empty part and a value too large for int all
// fail. from_chars also refuses a leading plus sign.
bool parse_entry(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Hands each comma-separated part of `line` to `f` until it returns false; true when `f`
// took every part.
template <class F>
bool for_each_part(std::string_view line, F f) {
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        std::string_view part = line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // An empty line still yields one empty part, and "10," yields an empty second one, so
        // neither passes as a list of integers.
        if (!f(part)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

const char* stat_name(int line) {
    static const char* names[] = {"damage", "force", "range"};
    return names[line / 11];
}

} // namespace

// Text that ends in a line feed gives an extra empty last line, and empty text gives one empty
// line.
std::vector<std::string> split_at_line_feeds(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

StatEntry read_stat(std::string_view line, int counter) {
    StatEntry e;
    bool picked = false;
    bool all_integers = for_each_part(line, [&](std::string_view part) {
        int v = 0;
        if (!parse_entry(part, v) || v <= 0) return false;
        // For "10,20,30", counter 1 picks 20, counter -1 picks 10 at the first entry, and counter
        // 5 never matches, so value ends as 30. The walk goes on after a pick because count must
        // cover the whole list and a later bad entry must still reject it.
        if (e.count == counter || (e.count == 0 && counter < 0)) {
            e.value = v;
            picked = true;
        }
        if (!picked) e.value = v; // the last entry so far, for a counter past the end
        ++e.count;
        return true;
    });
    // A fresh StatEntry keeps a half-read count and value from reaching the caller.
    if (!all_integers) return StatEntry{};
    e.ok = true;
    return e;
}

std::vector<std::string> check_gun_table(const std::vector<std::string>& lines) {
    std::vector<std::string> faults;
    if (lines.size() < static_cast<size_t>(kGunTableLines))
        faults.push_back("has " + std::to_string(lines.size()) + " lines, needs " +
                         std::to_string(kGunTableLines) + " (damage, force and range of 11 guns)");
    // Lines past the 33rd are not examined, so a final line feed causes no fault.
    size_t n = std::min(lines.size(), static_cast<size_t>(kGunTableLines));
    for (size_t i = 0; i < n; ++i) {
        int at = static_cast<int>(i);
        int entry = 0;
        for_each_part(lines[i], [&](std::string_view part) {
            ++entry;
            int v = 0;
            // a gun of no damage, force or range cannot win a level
            bool integer = parse_entry(part, v);
            if (integer && v > 0) return true;
            faults.push_back("line " + std::to_string(at + 1) + " (" + stat_name(at) + " of gun " +
                             std::to_string(at % 11) + "), entry " + std::to_string(entry) + ": '" +
                             std::string(trim(part)) +
                             (integer ? "' is not above 0" : "' is not an integer"));
            return false;
        });
    }
    return faults;
}

} // namespace outpost
