#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace outpost {

class Component;
class Log;
class Scheduler;
struct OpInfo;

struct SequenceState {
    enum class Wait : uint8_t { Frame, Seconds, Child };

    Sequence::Handle handle;
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    uint32_t name = 0; // interned, 0 when unnamed
    uint64_t id = 0;
    Wait wait = Wait::Frame;
    uint64_t wake_frame = 0;
    double wake_time = 0;
    SequenceState* child = nullptr; // the sequence this one waits for
    SequenceState* waiter = nullptr; // the sequence waiting for this one
    SequenceState* next_of_owner = nullptr;
    bool running = false;
    bool stop_requested = false;
    bool finished = false;
    bool child_done = false;
};

// Delayed calls and timed sequences of one world. The world tells it the time and when
// components go away.
class Scheduler {
public:
    // Slack for comparing due times, far below any frame time, so that a wait of 0.5 s at
    // 60 frames per second ends after 30 frames despite rounding in the running sum.
    static constexpr double kTimeSlack = 1e-6;

    explicit Scheduler(Log& log) : log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void set_clock(uint64_t frame, double now) {
        frame_ = frame;
        now_ = now;
    }
    uint64_t frame() const { return frame_; }
    double now() const { return now_; }

    SequenceHandle start(Component& owner, Sequence seq, uint32_t name);
    void stop(Component& owner, uint32_t name);
    void stop_all(Component& owner);
    void resume_due();
    size_t running_count() const;

    void invoke(Component& owner, const OpInfo* op, float delay, float period);
    void cancel_invokes(const Component& owner);
    bool is_invoking(const Component& owner, const OpInfo* op) const;
    void run_due_calls();

    // Stops every sequence and drops every call (world teardown).
    void clear();
    // Room for this many sequences at once before the pool grows (a scene load sizes it).
    void reserve(size_t states);

    void report_exception(const char* what);

private:
    friend struct NextFrameWait;
    friend struct SecondsWait;
    friend class SequenceHandle;

    struct DelayedCall {
        Ref<Component> owner;
        const OpInfo* op;
        double due;
        float period; // <= 0: once
        uint64_t order;
        bool done;
    };

    void resume(SequenceState* s);
    void finish(SequenceState* s);
    void request_stop(SequenceState* s);
    void compact();
    SequenceState* acquire_state();
    void grow(size_t n);

    Log& log_;
    uint64_t frame_ = 0;
    double now_ = 0;
    uint64_t next_id_ = 1;
    uint64_t next_call_order_ = 1;
    // States come in chunks, each as large as all before it, so that a crowd whose
    // sequences keep growing in number allocates a handful of times, not once a sequence.
    std::vector<std::unique_ptr<SequenceState[]>> pool_;
    size_t pool_size_ = 0;
    std::vector<SequenceState*> free_;
    std::vector<SequenceState*> active_; // in start order
    std::vector<DelayedCall> calls_;
    std::vector<size_t> due_scratch_;
};

// Names of sequences are interned so that starting and stopping by name allocates nothing.
uint32_t intern_name(std::string_view name);
uint32_t find_interned_name(std::string_view name); // 0 when never interned

} // namespace outpost
