// outpost_shotcheck: checks screenshots of `outpost play` against a small list of checks.
//
//   outpost_shotcheck CHECKS [DIR]
//
// CHECKS holds one check a line ('#' starts a comment); a `shot FILE` line names the picture
// (relative to DIR) that the checks after it look at. The screenshot command writes beside
// each picture FILE.layout.json with the window box of every laid-out interface object.
//
//   shot FILE
//   not-blank                          no one colour covers nearly all of the picture
//   ui PATH R G B [OPTIONS]            the object's box (by its path) holds that colour
//   area X Y W H R G B [OPTIONS]       a pixel box holds that colour
//   differs FILE X Y W H [OPTIONS]     the pixel box has changed from the picture FILE: the
//                                      share of its pixels off by more than the tolerance
//                                      in some channel (something that moves or turns)
// OPTIONS: `part X0 Y0 X1 Y1` (a part of the box, in fractions from its top left),
// `share S` (the least share of pixels within the tolerance, default 0.9), `max S` (the
// most share allowed: `max 0` says the colour is nowhere in the box),
// `tolerance T` (per channel, default 24). A path with spaces is written in double quotes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    nlohmann::json layout;
};

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            size_t j = line.find('"', i + 1);
            if (j == std::string::npos) j = line.size();
            w = line.substr(i + 1, j - i - 1);
            i = j + 1;
        } else {
            size_t j = line.find_first_of(" \t\r", i);
            if (j == std::string::npos) j = line.size();
            w = line.substr(i, j - i);
            i = j;
        }
        out.push_back(w);
    }
    return out;
}

bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}

bool load(const std::string& file, Picture& p, std::string& err) {
    int n = 0;
    unsigned char* px = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    if (!px) {
        err = "cannot read the picture '" + file + "'";
        return false;
    }
    p.rgb.assign(px, px + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
    stbi_image_free(px);
    std::string lf = file.size() > 4 && file.substr(file.size() - 4) == ".png"
                         ? file.substr(0, file.size() - 4)
                         : file;
    std::ifstream in(lf + ".layout.json");
    p.layout = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!p.layout.is_object() || !p.layout["items"].is_array()) {
        err = "no readable layout '" + lf + ".layout.json' beside the picture";
        return false;
    }
    return true;
}

bool not_blank(const Picture& p, std::string& err) {
    std::map<unsigned, size_t> counts;
    size_t total = static_cast<size_t>(p.w) * static_cast<size_t>(p.h);
    for (size_t i = 0; i < total; ++i) {
        const unsigned char* c = &p.rgb[i * 3];
        ++counts[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
    }
    size_t most = 0;
    for (auto& [k, n] : counts) most = std::max(most, n);
    if (static_cast<double>(most) > 0.98 * static_cast<double>(total) || counts.size() < 3) {
        err = "the picture is blank (" + std::to_string(counts.size()) +
              " colours, the commonest covers " +
              std::to_string(100.0 * static_cast<double>(most) / static_cast<double>(total)) + "%)";
        return false;
    }
    return true;
}

// Options after the colour: part, share, tolerance.
struct Options {
    double part[4] = {0, 0, 1, 1};
    double share = 0.9;
    double max = 1;
    double tolerance = 24;
};

bool options(const std::vector<std::string>& w, size_t at, Options& o, std::string& err) {
    while (at < w.size()) {
        if (w[at] == "part") {
            for (size_t k = 0; k < 4; ++k)
                if (at + 1 + k >= w.size() || !number(w[at + 1 + k], o.part[k])) {
                    err = "part wants four fractions";
                    return false;
                }
            at += 5;
        } else if ((w[at] == "share" || w[at] == "max" || w[at] == "tolerance") &&
                   at + 1 < w.size()) {
            double& v = w[at] == "share" ? o.share : w[at] == "max" ? o.max : o.tolerance;
            if (w[at] == "max") o.share = 0;
            if (!number(w[at + 1], v)) {
                err = w[at] + " wants a number";
                return false;
            }
            at += 2;
        } else {
            err = "unknown option '" + w[at] + "'";
            return false;
        }
    }
    return true;
}

bool holds(const Picture& p, double x, double y, double bw, double bh, const double rgb[3],
           const Options& o, std::string& err) {
    double x0 = x + bw * o.part[0], y0 = y + bh * o.part[1];
    double x1 = x + bw * o.part[2], y1 = y + bh * o.part[3];
    int ix0 = std::max(0, static_cast<int>(std::ceil(x0))),
        iy0 = std::max(0, static_cast<int>(std::ceil(y0)));
    int ix1 = std::min(p.w, static_cast<int>(std::floor(x1))),
        iy1 = std::min(p.h, static_cast<int>(std::floor(y1)));
    if (ix1 <= ix0 || iy1 <= iy0) {
        err = "the box is empty or off the picture";
        return false;
    }
    size_t in = 0, total = 0;
    double sum[3] = {0, 0, 0};
    for (int yy = iy0; yy < iy1; ++yy)
        for (int xx = ix0; xx < ix1; ++xx) {
            const unsigned char* c = &p.rgb[(static_cast<size_t>(yy) * static_cast<size_t>(p.w) +
                                             static_cast<size_t>(xx)) *
                                            3];
            bool near = true;
            for (int k = 0; k < 3; ++k) {
                sum[k] += c[k];
                near = near && std::fabs(c[k] - rgb[k]) <= o.tolerance;
            }
            in += near;
            ++total;
        }
    double share = static_cast<double>(in) / static_cast<double>(total);
    if (share + 1e-9 < o.share || share - 1e-9 > o.max) {
        char buf[240];
        std::snprintf(buf, sizeof buf,
                      "%.1f%% of %zu pixels near %g %g %g (wanted %.1f%% to %.1f%%); mean colour "
                      "%.0f %.0f %.0f",
                      share * 100, total, rgb[0], rgb[1], rgb[2], o.share * 100, o.max * 100,
                      sum[0] / static_cast<double>(total), sum[1] / static_cast<double>(total),
                      sum[2] / static_cast<double>(total));
        err = buf;
        return false;
    }
    return true;
}

// n numbers from word `at` on.
bool numbers(const std::vector<std::string>& w, size_t at, double* out, size_t n, const char* what,
             std::string& err) {
    for (size_t k = 0; k < n; ++k)
        if (!number(w[at + k], out[k])) {
            err = what;
            return false;
        }
    return true;
}

// 255 where the two pictures differ by more than `tolerance` in some channel, else 0.
bool changes(const Picture& a, const Picture& b, double tolerance, Picture& out, std::string& err) {
    if (a.w != b.w || a.h != b.h) {
        err = "the pictures differ in size";
        return false;
    }
    out.w = a.w;
    out.h = a.h;
    out.rgb.assign(a.rgb.size(), 0);
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        bool off = false;
        for (size_t k = 0; k < 3; ++k)
            off = off || std::abs(a.rgb[i + k] - b.rgb[i + k]) > tolerance;
        if (off) out.rgb[i] = out.rgb[i + 1] = out.rgb[i + 2] = 255;
    }
    return true;
}

bool check(const std::vector<std::string>& w, const Picture& p, const std::string& dir,
           std::string& err) {
    if (w[0] == "not-blank")
        return w.size() == 1 ? not_blank(p, err) : (err = "usage: not-blank", false);
    double rgb[3];
    Options o;
    if (w[0] == "ui") {
        if (w.size() < 5 || !number(w[2], rgb[0]) || !number(w[3], rgb[1]) ||
            !number(w[4], rgb[2])) {
            err = "usage: ui PATH R G B [part X0 Y0 X1 Y1] [share S] [tolerance T]";
            return false;
        }
        if (!options(w, 5, o, err)) return false;
        for (const auto& item : p.layout["items"])
            if (item.value("path", "") == w[1])
                return holds(p, item.value("x", 0.0), item.value("y", 0.0), item.value("w", 0.0),
                             item.value("h", 0.0), rgb, o, err);
        err = "no laid-out object '" + w[1] + "' in the picture";
        return false;
    }
    if (w[0] == "area") {
        double box[4];
        if (w.size() < 8) {
            err = "usage: area X Y W H R G B [options]";
            return false;
        }
        if (!numbers(w, 1, box, 4, "area wants a pixel box", err) ||
            !numbers(w, 5, rgb, 3, "area wants a colour", err) || !options(w, 8, o, err))
            return false;
        return holds(p, box[0], box[1], box[2], box[3], rgb, o, err);
    }
    if (w[0] == "differs") {
        double box[4];
        if (w.size() < 6) {
            err = "usage: differs FILE X Y W H [options]";
            return false;
        }
        if (!numbers(w, 2, box, 4, "differs wants a pixel box", err) || !options(w, 6, o, err))
            return false;
        Picture other, mask;
        if (!load(dir + w[1], other, err) || !changes(p, other, o.tolerance, mask, err))
            return false;
        const double changed[3] = {255, 255, 255};
        o.tolerance = 0;
        if (holds(mask, box[0], box[1], box[2], box[3], changed, o, err)) return true;
        err = "changed from " + w[1] + ": " + err;
        return false;
    }
    err = "unknown check '" + w[0] + "'";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: outpost_shotcheck CHECKS [DIR]\n");
        return 2;
    }
    std::string dir = argc == 3 ? std::string(argv[2]) + "/" : "";
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "error: cannot read '%s'\n", argv[1]);
        return 2;
    }
    Picture pic;
    std::string shot;
    bool have = false;
    int passed = 0, failed = 0, n = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        std::string err;
        if (w[0] == "shot") {
            if (w.size() != 2) {
                std::fprintf(stderr, "error: line %d: usage: shot FILE\n", n);
                return 2;
            }
            shot = w[1];
            have = load(dir + shot, pic, err);
            if (!have) {
                std::printf("FAIL %s: %s\n", shot.c_str(), err.c_str());
                ++failed;
            }
            continue;
        }
        if (shot.empty()) {
            std::fprintf(stderr, "error: line %d: a check before any shot\n", n);
            return 2;
        }
        if (!have) continue; // its picture failed already
        if (check(w, pic, dir, err)) {
            ++passed;
        } else {
            std::printf("FAIL %s line %d (%s): %s\n", shot.c_str(), n, line.c_str(), err.c_str());
            ++failed;
        }
    }
    std::printf("shotcheck: %d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
