#include "bot/Transcript.h"

#include "platform/engine/world.h"

namespace outpost::bot {

void Transcript::line(std::string_view text) {
    if (!out_) return;
    std::fprintf(out_, "[%9.2f] %.*s\n", world_.time().now, static_cast<int>(text.size()),
                 text.data());
    // A line at a time, so that a long run can be watched as it goes (tail -f).
    std::fflush(out_);
}

void Transcript::plain(std::string_view text) {
    if (!out_) return;
    std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(out_);
}

} // namespace outpost::bot
