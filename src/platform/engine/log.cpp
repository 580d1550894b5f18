/*
 * Passes each log line to the attached sinks in the order they were added. Log holds plain
 * pointers and does not own them, so a sink must be removed before it is destroyed.
 */
#include "platform/engine/log.h"

#include <algorithm>

namespace outpost {

void StreamLogSink::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
}

std::vector<std::string> CaptureLogSink::take() {
    std::vector<std::string> out;
    // Swapping hands over the batch without copying and leaves the sink empty.
    out.swap(lines_);
    return out;
}

void Log::add_sink(LogSink* sink) {
    if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end())
        sinks_.push_back(sink);
}

void Log::remove_sink(LogSink* sink) {
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::write(std::string_view line) {
    for (LogSink* s : sinks_) s->write(line);
}

} // namespace outpost
