/*
 * Runs many bot campaigns side by side, each in a forked child, and gathers their level records
 * into one table and one HTML report. run_balance lists the campaigns, keeps a limited number of
 * children going and polls their pipes; play_campaign, in the child, sends a line after each level
 * run. End of file on a pipe tells the parent that the campaign is over, and it then reaps the
 * process. Parent and child share no memory after the fork, so results come back as text lines and
 * as the exit status.
 */
#include "app/balance.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/balance_report.h"
#include "app/session.h"
#include "bot/Autoplay.h"
#include "bot/LevelStats.h"
#include "platform/engine/build_list.h"
#include "platform/engine/world.h"

namespace outpost {

namespace {

struct Campaign {
    int env = 0;
    uint64_t seed = 1;
};

// One campaign, in the child: a fresh store in memory, the bot from the splash on one
// battlefield until the last chosen level is won or one level is lost too often. Each level
// run goes up the pipe as a record line as it ends.
int play_campaign(const BalanceOptions& o, const Campaign& c, int last, int fd) {
    SessionOptions so;
    so.memory_prefs = true;
    so.seed = c.seed;
    so.data_dir = o.data_dir;
    Session session;
    if (!open_session(so, session)) return 1;
    bot::AutoplayOptions ao;
    ao.env = c.env;
    ao.seed = c.seed;
    ao.skill = o.skill;
    ao.assist = o.assist;
    // An upper bound on level runs, not the usual way out: with last 10 and 10 tries it is 100. A
    // level takes at most 9 losses and a win before the tenth loss in a row ends the campaign, so
    // keep_going decides first as long as each win moves on one level.
    ao.levels = last * o.max_tries;
    int losses = 0;
    // A pipe may take only part of a line, so the loop goes on from the first unsent byte and
    // retries when a signal interrupts the write. False means the line could not be delivered in
    // full.
    auto send = [fd](const std::string& line) {
        size_t done = 0;
        while (done < line.size()) {
            ssize_t n = write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    };
    // Runs after each level run. A failed send stops the bot, since its records would no longer
    // arrive. A win resets the count, so with max_tries 3 the run loss, loss, win, loss goes on
    // with losses at 1, while three losses in a row end it.
    ao.keep_going = [&](const bot::LevelRecord& r) {
        if (!send(bot::record_line(r))) return false;
        losses = r.won ? 0 : losses + 1;
        return !(r.won && r.level >= last) && losses < o.max_tries;
    };
    bot::AutoplayResult r = bot::run_autoplay(*session.world, ao, nullptr);
    if (!r.error.empty()) {
        // The parent knows this line by its "error " prefix and reads up to the newline, so both
        // must stay as they are.
        send("error " + r.error + "\n");
        return 1;
    }
    return 0;
}

// The parent's side of one campaign. The descriptor is the read end of the pipe and is owned by
// hand: copying a Child copies only the number, so run_balance closes it itself when the campaign
// ends.
struct Child {
    pid_t pid = -1;
    int fd = -1;
    Campaign campaign;
    std::string pending; // a line not yet ended
    int levels_done = 0;
    std::string error;
};

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1, and 16
// cores into 8.
int default_jobs() {
    unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

// Prints only when the count has changed since the last call, which the static remembers. The time
// left assumes that the remaining levels go at the average pace so far: 10 of 40 levels in 30 s
// gives 3 s a level, so about 90 s left. A terminal gets one line rewritten in place, a file or
// pipe a new line each time.
void progress(std::FILE* err, int done, int total, double elapsed) {
    static int shown = -1;
    if (!err || done == shown) return;
    shown = done;
    std::string left = "estimating";
    if (done > 0 && done < total) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "about %.0f s left", elapsed / done * (total - done));
        left = buf;
    } else if (done >= total) {
        left = "done";
    }
    bool tty = isatty(fileno(err));
    std::fprintf(err, "%sbalance: %d of %d levels played, %s%s", tty ? "\r\033[K" : "", done, total,
                 left.c_str(), tty ? "" : "\n");
    std::fflush(err);
}

} // namespace

bool parse_level_range(const std::string& text, int& first, int& last) {
    size_t dash = text.find('-');
    auto number = [](const std::string& s, int& v) {
        // The limit of two digits also keeps stoi from overflowing, and the digit check keeps it
        // from throwing.
        if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v = std::stoi(s);
        return v >= 1 && v <= 10;
    };
    // A single level stands for both ends: "5" gives 5 and 5. "3-7" gives 3 and 7, while "7-3",
    // "-3" and "1-2-3" are refused. On a refusal first and last may already have been changed, so
    // callers must not use them.
    if (dash == std::string::npos) {
        if (!number(text, first)) return false;
        last = first;
        return true;
    }
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) &&
           first <= last;
}

// The options are bound by reference, so o and skill must outlive the parsing. The skill stays
// text here and main turns it into the enum afterwards; the range in --levels is checked only when
// run_balance starts.
void add_balance_options(CLI::App& app, BalanceOptions& o, std::string& skill) {
    app.add_option("--skill", skill, "How well the bot plays: novice, average or expert")
        ->check(CLI::IsMember({"novice", "average", "expert"}))
        ->capture_default_str();
    app.add_option("--seeds", o.seeds, "Campaigns per battlefield, seeds --seed onwards")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--seed", o.first_seed, "The first seed")->capture_default_str();
    app.add_option("--env", o.env, "Battlefield, 0 or 1 (default: both)")->check(CLI::Range(0, 1));
    app.add_option("--levels", o.levels, "Levels to report, A-B (or one level), 1 to 10")
        ->capture_default_str();
    app.add_option("--report", o.report, "The HTML report to write")->required();
    app.add_option("--jobs", o.jobs, "Campaigns played at once (default: the cores, at most 8)")
        ->check(CLI::Range(1, 64));
    app.add_option("--data", o.data_dir, "Data folder with scenes, prefabs and text resources");
}

void add_assist_option(CLI::App& app, std::string& assist) {
    app.add_option("--assist", assist,
                   "The aim assist the bot's thumb gets, as a person's on a touch screen: off, "
                   "low or high")
        ->check(CLI::IsMember({"off", "low", "high"}))
        ->capture_default_str();
}

int run_balance(const BalanceOptions& o, std::FILE* out, std::FILE* err) {
    int first = 0, last = 0;
    if (!parse_level_range(o.levels, first, last)) {
        std::fprintf(err, "error: --levels wants A-B with 1 <= A <= B <= 10, not '%s'\n",
                     o.levels.c_str());
        return 2;
    }
    std::string data_dir = o.data_dir.empty() ? default_data_dir() : o.data_dir;
    if (std::string e = check_data_folder(data_dir); !e.empty()) {
        std::fprintf(err, "error: %s\n", e.c_str());
        return 1;
    }
    // Before any campaign: a report that cannot be written is said at once, not after minutes.
    {
        // Append mode leaves an earlier report whole while testing that the file can be opened; it
        // is truncated only when the new page is ready.
        std::ofstream probe(o.report, std::ios::app);
        if (!probe) {
            std::fprintf(err, "error: cannot write the report '%s'\n", o.report.c_str());
            return 1;
        }
    }
    std::vector<Campaign> todo;
    for (int env = 0; env < 2; ++env) {
        if (o.env >= 0 && env != o.env) continue;
        for (int k = 0; k < o.seeds; ++k)
            todo.push_back({env, o.first_seed + static_cast<uint64_t>(k)});
    }
    // No more processes than campaigns: with 8 jobs and 5 campaigns, 5 run at once.
    int jobs = std::min<int>(o.jobs > 0 ? o.jobs : default_jobs(), static_cast<int>(todo.size()));
    // Counts from level 1 even when the report starts later, because a campaign has to play its
    // way up: 20 campaigns with --levels 5-10 make 200, not 120.
    int total = static_cast<int>(todo.size()) * last;
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    // Text still buffered at the fork would be copied into each child and printed again by its own
    // flush.
    std::fflush(out);
    std::fflush(err);
    std::vector<bot::LevelRecord> records;
    std::vector<std::string> errors;
    std::vector<Child> running;
    size_t next = 0;
    int done = 0;
    progress(err, done, total, 0);
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                errors.push_back(std::string("cannot make a pipe: ") + std::strerror(errno));
                next = todo.size();
                break;
            }
            Child c;
            c.campaign = todo[next++];
            c.pid = fork();
            if (c.pid == 0) {
                close(fds[0]);
                // The child inherits the read ends of the campaigns already running and has no use
                // for them.
                for (const Child& other : running) close(other.fd);
                int rc = play_campaign(o, c.campaign, last, fds[1]);
                close(fds[1]);
                std::fflush(nullptr);
                // _exit leaves without the exit handlers and static destructors that the child
                // inherited from the parent; the flush above it is needed because _exit does not
                // flush the streams.
                _exit(rc);
            }
            // The parent must drop its copy of the write end at once, or the pipe would never
            // reach end of file. It also keeps later children from inheriting it.
            close(fds[1]);
            if (c.pid < 0) {
                close(fds[0]);
                errors.push_back(std::string("cannot start a process: ") + std::strerror(errno));
                // Starts no further campaigns, but those already running are still read to their
                // end.
                next = todo.size();
                break;
            }
            c.fd = fds[0];
            running.push_back(c);
        }
        // Happens when a pipe or fork failed with no child left. A poll on no descriptors without
        // a timeout would wait for ever.
        if (running.empty()) break;
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            errors.push_back(std::string("poll: ") + std::strerror(errno));
            break;
        }
        // Goes backwards because a finished child is erased on the way: that shifts only the
        // entries above i, which have been handled, so polls[i] still belongs to running[i].
        for (size_t i = running.size(); i-- > 0;) {
            // A hang-up can arrive while records are still in the pipe, so it leads to a read as
            // well; only a read that returns no data ends the campaign.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buf[4096];
            ssize_t n = read(c.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                // A read can stop in the middle of a line. The tail waits in pending until a later
                // read brings its newline.
                c.pending.append(buf, static_cast<size_t>(n));
                size_t nl;
                while ((nl = c.pending.find('\n')) != std::string::npos) {
                    std::string line = c.pending.substr(0, nl);
                    c.pending.erase(0, nl + 1);
                    bot::LevelRecord r;
                    if (parse_record_line(line, r)) {
                        records.push_back(r);
                        // Only the first attempt moves the progress: a level lost twice and then
                        // won sends three records but counts once.
                        if (r.attempt == 1 && r.level <= last) {
                            ++c.levels_done;
                            ++done;
                        }
                    } else if (line.rfind("error ", 0) == 0) {
                        c.error = line.substr(6);
                    }
                }
                progress(err, done, total, elapsed());
                continue;
            }
            // The campaign has ended: the levels it never came to count as done for the
            // estimate.
            close(c.fd);
            int status = 0;
            while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
            bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::string what = "battlefield " + std::to_string(c.campaign.env) + " seed " +
                               std::to_string(c.campaign.seed);
            if (!c.error.empty())
                errors.push_back(what + ": " + c.error);
            else if (!ok)
                errors.push_back(what + ": the campaign ended abnormally");
            // With last 10 and first attempts seen on 4 levels this adds 6, so done equals total
            // when all campaigns have ended.
            done += last - c.levels_done;
            running.erase(running.begin() + static_cast<long>(i));
            progress(err, done, total, elapsed());
        }
    }
    if (err && isatty(fileno(err))) std::fprintf(err, "\n");

    std::vector<bot::LevelStats> stats;
    for (int env = 0; env < 2; ++env) {
        if (o.env >= 0 && env != o.env) continue;
        std::vector<bot::LevelStats> s = bot::level_stats(records, env, first, last);
        stats.insert(stats.end(), s.begin(), s.end());
    }
    double took = elapsed();
    std::fprintf(out, "%s", balance_table(stats).c_str());
    // The assist is named only when the bot had one, so that a plain run reads as before.
    std::string skill(bot::skill_name(o.skill));
    if (o.assist != AimAssist::Off) skill += ", assist " + std::string(bot::assist_name(o.assist));
    std::fprintf(out, "%zu campaigns (skill %s) in %.1f s, %d at a time\n", todo.size(),
                 skill.c_str(), took, jobs);
    for (const std::string& e : errors) std::fprintf(err, "error: %s\n", e.c_str());

    BalanceHeading h{skill, o.seeds, o.first_seed, took, jobs};
    std::ofstream report(o.report, std::ios::trunc);
    report << balance_html(h, stats);
    // Closing flushes the stream, so a failure that shows only at the final write is caught by the
    // test below.
    report.close();
    if (!report) {
        std::fprintf(err, "error: cannot write the report '%s'\n", o.report.c_str());
        return 1;
    }
    // A failed campaign makes the exit status 1 although the report, built from the records that
    // did arrive, has been written.
    return errors.empty() ? 0 : 1;
}

} // namespace outpost
