#pragma once
#include "platform/engine/coroutine.h"
#include <cstddef>
#include <cstdint>

namespace outpost {

struct SequenceState;

// The return type of a timed sequence: a coroutine that suspends between its steps with
//   co_await next_frame();          resumes in the next frame
//   co_await seconds(s);            resumes once s seconds of game time have passed
//                                   (s <= 0 waits one frame)
//   co_await start_sequence(...);   resumes when that sequence has ended
// A Sequence does nothing until a component starts it.
class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool, so starting sequences in steady state does not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // The bytes the pool gives a frame of `s`'s kind, for a component that reserves room for
    // the sequences it will run at once: pass a sequence made for this and never started.
    static std::size_t frame_bytes(Sequence s);

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct SecondsWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline NextFrameWait next_frame() { return {}; }
inline SecondsWait seconds(float s) { return {s}; }

// A started sequence, as its starter sees it. Reads as not running once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(SequenceState* s, uint64_t id) : state_(s), id_(id) {}
    bool running() const;

    struct Awaiter {
        SequenceState* state;
        uint64_t id;
        bool await_ready() const noexcept;
        bool await_suspend(Sequence::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {state_, id_}; }

private:
    SequenceState* state_ = nullptr;
    uint64_t id_ = 0;
};

} // namespace outpost
