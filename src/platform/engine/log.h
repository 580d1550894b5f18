#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace outpost {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

// Writes each line, as it is, to a C stream (stdout, a file).
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::FILE* f) : file_(f) {}
    void write(std::string_view line) override;

private:
    std::FILE* file_;
};

// Keeps the lines for a reader that takes them in batches (tests, the console's `log`).
class CaptureLogSink : public LogSink {
public:
    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> take();
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// The game's log: plain lines, no levels or prefixes, to every attached sink.
class Log {
public:
    void add_sink(LogSink* sink);
    void remove_sink(LogSink* sink);
    void write(std::string_view line);

private:
    std::vector<LogSink*> sinks_;
};

} // namespace outpost
