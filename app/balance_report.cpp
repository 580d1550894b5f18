/*
 * Turns per-level statistics into a fixed-width text table and a self-contained HTML page with SVG
 * plots. balance_html describes each plot as a list of Series, each with a function that picks one
 * number from a LevelStats, finds the scales with most and round_up, and lets chart draw them. The
 * table rows follow the order of the statistics passed in, while the plots sort the levels
 * themselves. A level that no campaign reached keeps its row but gets no point or bar. Apart from
 * constant names and colours the functions share no state.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace outpost {

using bot::LevelStats;

namespace {

// The battlefields' colours in every plot; the report's test looks for them on the page.
const char* const kEnvColour[2] = {"#d9822b", "#2b7bd9"};
// Indexed like the colours above, with 1 for battlefield 1 and 0 for anything else, so the two
// arrays must keep the same order.
const char* const kEnvName[2] = {"desert (0)", "snow (1)"};

// The format must take exactly one double, since the compiler cannot check a format passed in as a
// variable. Results of 64 characters or more are cut short.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Handles the characters that matter in text between tags. Quotes pass through unchanged, so the
// result is not meant for attribute values.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// Keeps the order of first appearance and lists only battlefields that have statistics, so a run
// on one battlefield gives each plot and its key only that one.
std::vector<int> envs_of(const std::vector<LevelStats>& stats) {
    std::vector<int> envs;
    for (const LevelStats& s : stats)
        if (std::find(envs.begin(), envs.end(), s.env) == envs.end()) envs.push_back(s.env);
    return envs;
}

// Each level comes up once per battlefield in the statistics; here it is kept once, in ascending
// order, and its place in the result is its place on the horizontal axis.
std::vector<int> levels_of(const std::vector<LevelStats>& stats) {
    std::vector<int> levels;
    for (const LevelStats& s : stats)
        if (std::find(levels.begin(), levels.end(), s.level) == levels.end())
            levels.push_back(s.level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A value of one level's stats, or nothing when no campaign reached the level.
using Measure = std::function<double(const LevelStats&)>;

// One battlefield's line or set of bars in a plot. The function may return NaN to leave a level
// out. Dashes show on lines and in the key, not on bars.
struct Series {
    int env = 0;
    Measure value;
    bool bars = false;
    bool dashed = false;
    std::string label;
};

// A plot of 560 x 320 pixels: levels across, the measure up from 0 to y_max.
std::string chart(const std::string& title, const std::string& unit, double y_max,
                  const std::vector<LevelStats>& stats, const std::vector<Series>& series) {
    const double W = 560, H = 320, left = 64, right = 16, top = 40, bottom = 44;
    // The plot area inside the margins is 480 wide and 236 high.
    const double pw = W - left - right, ph = H - top - bottom;
    std::vector<int> levels = levels_of(stats);
    // Keeps y_of from dividing by zero; the minimum of one slot below does the same for an empty
    // list of levels.
    if (y_max <= 0) y_max = 1;
    size_t n = std::max<size_t>(levels.size(), 1);
    double slot = pw / static_cast<double>(n);
    // The middle of a level's slot: ten levels give slots of 48, so the first sits at 64 + 24 = 88
    // and the second at 136.
    auto x_of = [&](size_t i) { return left + slot * (static_cast<double>(i) + 0.5); };
    // SVG counts y downwards, so larger values get smaller y: 50 on a scale of 100 gives 40 + 236
    // - 118 = 158. Values beyond the scale are drawn at its edge instead of outside the frame.
    auto y_of = [&](double v) { return top + ph - ph * std::clamp(v / y_max, 0.0, 1.0); };

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"320\" "
                    "viewBox=\"0 0 560 320\">\n";
    s += "<rect width=\"560\" height=\"320\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + fmt("%.0f", left) + "\" y=\"22\" font-size=\"15\" font-weight=\"bold\">" +
         escaped(title) + "</text>\n";
    // Five grid lines at quarters of the scale: 0, 25, 50, 75 and 100 for a maximum of 100.
    for (int k = 0; k <= 4; ++k) {
        double v = y_max * k / 4, y = y_of(v);
        s += "<line x1=\"" + fmt("%.1f", left) + "\" x2=\"" + fmt("%.1f", left + pw) + "\" y1=\"" +
             fmt("%.1f", y) + "\" y2=\"" + fmt("%.1f", y) + "\" stroke=\"#dddddd\"/>\n";
        s += "<text x=\"" + fmt("%.1f", left - 6) + "\" y=\"" + fmt("%.1f", y + 4) +
             "\" font-size=\"11\" text-anchor=\"end\">" + fmt("%.0f", v) + unit + "</text>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i)
        s += "<text x=\"" + fmt("%.1f", x_of(i)) + "\" y=\"" + fmt("%.1f", top + ph + 16) +
             "\" font-size=\"11\" text-anchor=\"middle\">" + std::to_string(levels[i]) +
             "</text>\n";
    s += "<text x=\"" + fmt("%.1f", left + pw / 2) + "\" y=\"" + fmt("%.1f", H - 6) +
         "\" font-size=\"11\" text-anchor=\"middle\">level</text>\n";

    // The frame under the series, so that a line at the top of the scale (full health) shows
    // whole rather than under the frame's edge.
    s += "<rect x=\"" + fmt("%.1f", left) + "\" y=\"" + fmt("%.1f", top) + "\" width=\"" +
         fmt("%.1f", pw) + "\" height=\"" + fmt("%.1f", ph) +
         "\" fill=\"none\" stroke=\"#888888\"/>\n";
    // The number of bar series must be known before drawing, as it sets how wide each bar may be.
    int bar_series = 0;
    for (const Series& se : series) bar_series += se.bars ? 1 : 0;
    int bar_no = 0;
    for (const Series& se : series) {
        const char* colour = kEnvColour[se.env == 1 ? 1 : 0];
        std::string points;
        // Only bar series take a number, so a line series between them leaves no gap. In the time
        // plot, which alternates bars and lines, the two battlefields get bars 0 and 1.
        int drawn_bar = se.bars ? bar_no++ : 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelStats* st = nullptr;
            for (const LevelStats& x : stats)
                if (x.env == se.env && x.level == levels[i] && x.reached > 0) st = &x;
            if (!st) continue;
            double v = se.value(*st);
            // A level without a value is left out of the points, so the line runs straight from
            // the level before it to the one after.
            if (!std::isfinite(v)) continue;
            if (se.bars) {
                // The bars of one level share the middle 80% of its slot. With slots of 48 and two
                // series each gets 19.2: at the first level they start at 68.8 and 88, and are
                // drawn 1 narrower to leave a gap.
                double bw = slot * 0.8 / std::max(bar_series, 1);
                double x = x_of(i) - slot * 0.4 + bw * drawn_bar;
                double y = y_of(v);
                s += "<rect x=\"" + fmt("%.1f", x) + "\" y=\"" + fmt("%.1f", y) + "\" width=\"" +
                     fmt("%.1f", bw - 1) + "\" height=\"" + fmt("%.1f", top + ph - y) +
                     "\" fill=\"" + colour + "\"/>\n";
            } else {
                points += fmt("%.1f", x_of(i)) + "," + fmt("%.1f", y_of(v)) + " ";
                // The dot also shows a value that stands alone, as when one level is reported: a
                // polyline with a single point draws nothing.
                s += "<circle cx=\"" + fmt("%.1f", x_of(i)) + "\" cy=\"" + fmt("%.1f", y_of(v)) +
                     "\" r=\"3.5\" fill=\"" + colour + "\"/>\n";
            }
        }
        if (!se.bars && !points.empty())
            s += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
                 "\" stroke-width=\"3\"" + (se.dashed ? " stroke-dasharray=\"7 5\"" : "") + "/>\n";
    }
    // The key, top right.
    double kx = W - right - 140, ky = 14;
    // One row for each series, in drawing order and 14 pixels apart. Bars get a thick stroke as
    // their sample, lines a thin one with the same kind of dashing as in the plot.
    for (const Series& se : series) {
        const char* colour = kEnvColour[se.env == 1 ? 1 : 0];
        s += "<line x1=\"" + fmt("%.1f", kx) + "\" x2=\"" + fmt("%.1f", kx + 18) + "\" y1=\"" +
             fmt("%.1f", ky) + "\" y2=\"" + fmt("%.1f", ky) + "\" stroke=\"" + colour +
             "\" stroke-width=\"" + (se.bars ? "8" : "3") + "\"" +
             (se.dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>\n";
        s += "<text x=\"" + fmt("%.1f", kx + 24) + "\" y=\"" + fmt("%.1f", ky + 4) +
             "\" font-size=\"11\">" + escaped(se.label) + "</text>\n";
        ky += 14;
    }
    s += "</svg>\n";
    return s;
}

// Rounds up to one leading digit, for a scale that ends on a round number: 230 has step 100 and
// gives 300, 45 has step 10 and gives 50, and 100 stays 100. Zero or less gives 1, which also
// keeps the logarithm away from such input.
double round_up(double v) {
    if (v <= 0) return 1;
    double step = std::pow(10.0, std::floor(std::log10(v)));
    return std::ceil(v / step) * step;
}

// The largest value over the levels that were reached, and never below 0. With nothing reached it
// is 0, which round_up turns into a scale of 1.
double most(const std::vector<LevelStats>& stats, const Measure& m) {
    double top = 0;
    for (const LevelStats& s : stats)
        if (s.reached > 0) top = std::max(top, m(s));
    return top;
}

} // namespace

// The column widths in the header and in the row format belong together, so a change to one needs
// the same change in the other. Win rate and accuracy are shares and are multiplied by 100 here.
// The used percentage compares time with the clock, so 45 s of 60 shows 75%, and a clock of 0
// shows 0 instead of dividing by it.
std::string balance_table(const std::vector<LevelStats>& stats) {
    std::string out = "env level reached  won%  health   time/clock (used)  kills  acc%  coins+  "
                      " held  next_gun   gun  friend_dmg\n";
    for (const LevelStats& s : stats) {
        char buf[200];
        if (s.reached == 0) {
            std::snprintf(buf, sizeof buf, "%3d %5d %7d  (not reached)\n", s.env, s.level, 0);
        } else {
            std::snprintf(buf, sizeof buf,
                          "%3d %5d %7d %5.0f %7.1f %6.1f/%-4.0f (%3.0f%%) %6.1f %5.0f %7.0f %6.0f "
                          "%9.0f %5.1f %11.1f\n",
                          s.env, s.level, s.reached, 100 * s.win_rate(), s.health, s.time_used,
                          s.clock, s.clock > 0 ? 100 * s.time_used / s.clock : 0.0, s.kills,
                          100 * s.accuracy(), s.coins_earned, s.coins_after, s.next_gun_price,
                          s.gun, s.friendly_damage);
        }
        out += buf;
    }
    return out;
}

// Builds the series for all four plots in one pass over the battlefields, then the heading, the
// plots and the table as one string. The functions in the series capture nothing, so they do not
// depend on the loop variables.
std::string balance_html(const BalanceHeading& h, const std::vector<LevelStats>& stats) {
    std::vector<int> envs = envs_of(stats);
    std::vector<Series> win, health, time, coins;
    for (int e : envs) {
        std::string name = kEnvName[e == 1 ? 1 : 0];
        win.push_back(
            {e, [](const LevelStats& s) { return 100 * s.win_rate(); }, true, false, name});
        health.push_back({e, [](const LevelStats& s) { return s.health; }, false, false, name});
        // Time used is drawn as bars and the clock as a dashed line in the same plot, so the space
        // between a bar and the line is the time left.
        time.push_back(
            {e, [](const LevelStats& s) { return s.time_used; }, true, false, name + " used"});
        time.push_back(
            {e, [](const LevelStats& s) { return s.clock; }, false, true, name + " clock"});
        coins.push_back(
            {e, [](const LevelStats& s) { return s.coins_after; }, false, false, name + " held"});
        // No dot where every campaign already owned the best gun.
        coins.push_back({e,
                         [](const LevelStats& s) {
                             // chart skips NaN; a price of 0 would instead be drawn as a dot on
                             // the bottom axis.
                             return s.next_gun_price > 0 ? s.next_gun_price : std::nan("");
                         },
                         false, true, name + " next gun"});
    }
    // One scale has to hold both measures and both battlefields: a longest clock of 90 s and a
    // longest time of 72 s give 90.
    double time_max =
        round_up(std::max(most(stats, [](const LevelStats& s) { return s.clock; }),
                          most(stats, [](const LevelStats& s) { return s.time_used; })));
    // Takes the plain price, not the NaN version used for drawing, so the maximum is always found
    // among real numbers.
    double coin_max =
        round_up(std::max(most(stats, [](const LevelStats& s) { return s.coins_after; }),
                          most(stats, [](const LevelStats& s) { return s.next_gun_price; })));

    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Outpost balance</title>\n"
        "<style>body{margin:0;width:1180px;font-family:sans-serif;background:#f4f4f4;color:#222}"
        "h1{margin:0;height:40px;padding:10px 20px 0 20px;font-size:20px}"
        ".sub{height:20px;padding:0 20px;font-size:13px}"
        ".plots{display:grid;grid-template-columns:560px 560px;gap:20px 40px;padding:10px 20px}"
        "svg{display:block}table{margin:10px 20px;border-collapse:collapse;font-size:12px}"
        "td,th{border:1px solid #bbb;padding:2px 6px;text-align:right}</style></head><body>\n";
    char sub[300];
    // The last seed is included, hence the minus 1: 10 seeds from 1 read as 1 to 10. The cast
    // makes the sum the unsigned long long that the format expects.
    std::snprintf(
        sub, sizeof sub, "skill %s, seeds %llu to %llu, first attempts; %.1f s in %d processes",
        h.skill.c_str(), h.first_seed, h.first_seed + static_cast<unsigned long long>(h.seeds) - 1,
        h.wall_time, h.processes);
    page += "<h1>Outpost balance</h1>\n<div class=\"sub\">" + escaped(sub) + "</div>\n";
    page += "<div class=\"plots\">\n";
    // Win rate and health have a fixed scale of 100, so these two plots compare directly between
    // reports; the time and coin scales depend on the data.
    page += chart("Win rate, first attempts", "%", 100, stats, win);
    page += chart("Health left", "", 100, stats, health);
    page += chart("Time used against the clock (s)", "", time_max, stats, time);
    page += chart("Coins held, next better gun", "", coin_max, stats, coins);
    page += "</div>\n<table><tr><th>env</th><th>level</th><th>reached</th><th>won %</th>"
            "<th>health</th><th>time (s)</th><th>clock (s)</th><th>kills</th><th>accuracy %</th>"
            "<th>coins earned</th><th>coins held</th><th>next gun</th><th>gun</th></tr>\n";
    for (const LevelStats& s : stats) {
        page += "<tr><td>" + std::to_string(s.env) + "</td><td>" + std::to_string(s.level) +
                "</td><td>" + std::to_string(s.reached) + "</td>";
        if (s.reached == 0) {
            // Spans the ten columns after env, level and reached. Adding or removing a column in
            // the header means changing this number too.
            page += "<td colspan=\"10\">not reached</td></tr>\n";
            continue;
        }
        page += "<td>" + fmt("%.0f", 100 * s.win_rate()) + "</td><td>" + fmt("%.1f", s.health) +
                "</td><td>" + fmt("%.1f", s.time_used) + "</td><td>" + fmt("%.0f", s.clock) +
                "</td><td>" + fmt("%.1f", s.kills) + "</td><td>" + fmt("%.0f", 100 * s.accuracy()) +
                "</td><td>" + fmt("%.0f", s.coins_earned) + "</td><td>" +
                fmt("%.0f", s.coins_after) + "</td><td>" + fmt("%.0f", s.next_gun_price) +
                "</td><td>" + fmt("%.1f", s.gun) + "</td></tr>\n";
    }
    page += "</table>\n</body></html>\n";
    return page;
}

} // namespace outpost
