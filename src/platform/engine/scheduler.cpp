/*
 * Runs coroutine sequences and delayed calls against a clock that set_clock supplies. start
 * resumes a sequence up to its first suspension; each co_await then records in its SequenceState
 * what it waits for, and resume_due resumes those whose wait is over. Finished states stay in
 * active_ until compact moves them to free_, and a recycled state gets a new id, which is how an
 * old handle notices. The clock has to be set before run_due_calls and resume_due, since both
 * compare against frame_ and now_.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect/type_info.h"

namespace outpost {

// --- Sequence ----------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

// Rethrows the current exception to get at its message. After this returns the coroutine goes to
// its final suspend point, so resume sees it as done and a failed sequence still wakes its waiter.
void Sequence::promise_type::unhandled_exception() {
    const char* what = "unknown exception";
    std::string text;
    try {
        throw;
    } catch (const std::exception& e) {
        text = e.what();
        what = text.c_str();
    } catch (...) {
    }
    if (state && state->scheduler) state->scheduler->report_exception(what);
}

void NextFrameWait::await_suspend(Sequence::Handle h) noexcept {
    SequenceState* s = h.promise().state;
    s->wait = SequenceState::Wait::Frame;
    // A sequence that suspends in frame 10 is due from frame 11, even if resume_due has yet to run
    // in frame 10.
    s->wake_frame = s->scheduler->frame_ + 1;
}

void SecondsWait::await_suspend(Sequence::Handle h) noexcept {
    SequenceState* s = h.promise().state;
    s->wake_frame = s->scheduler->frame_ + 1;
    if (seconds <= 0) {
        s->wait = SequenceState::Wait::Frame;
        return;
    }
    s->wait = SequenceState::Wait::Seconds;
    s->wake_time = s->scheduler->now_ + static_cast<double>(seconds);
}

// States are recycled but their memory stays in the pool, so an old pointer can be read while the
// scheduler lives; a different id means the state now serves another sequence.
bool SequenceHandle::running() const { return state_ && state_->id == id_ && !state_->finished; }

bool SequenceHandle::Awaiter::await_ready() const noexcept {
    return !(state && state->id == id && !state->finished);
}

// Links both sequences to each other; finish cuts the links, whichever of the two ends first.
// child_done is cleared because the parent may have waited for an earlier child.
bool SequenceHandle::Awaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceState* parent = h.promise().state;
    parent->wait = SequenceState::Wait::Child;
    parent->child = state;
    parent->child_done = false;
    state->waiter = parent;
    return true;
}

// --- names -------------------------------------------------------------------------------

namespace {
// is_transparent lets the table be searched with a string_view, without building a std::string for
// each lookup.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>>& name_table() {
    static auto* t = new std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>>;
    return *t;
}
} // namespace

uint32_t intern_name(std::string_view name) {
    if (name.empty()) return 0;
    auto& t = name_table();
    auto it = t.find(name);
    if (it != t.end()) return it->second;
    // Names are never erased, so the size plus one is an unused id: the first name gets 1, and 0
    // stays free to mean unnamed.
    uint32_t id = static_cast<uint32_t>(t.size() + 1);
    t.emplace(std::string(name), id);
    return id;
}

uint32_t find_interned_name(std::string_view name) {
    auto& t = name_table();
    auto it = t.find(name);
    return it == t.end() ? 0 : it->second;
}

// --- sequences ---------------------------------------------------------------------------

Scheduler::~Scheduler() { clear(); }

void Scheduler::grow(size_t n) {
    pool_.push_back(std::make_unique<SequenceState[]>(n));
    pool_size_ += n;
    // Neither list can hold more than every state, so neither grows between chunks.
    free_.reserve(pool_size_);
    active_.reserve(pool_size_);
    SequenceState* chunk = pool_.back().get();
    // Pushed from last to first, so that acquire_state, which pops from the back, hands out
    // chunk[0] first.
    for (size_t i = n; i-- > 0;) free_.push_back(&chunk[i]);
}

void Scheduler::reserve(size_t states) {
    if (pool_size_ < states) grow(states - pool_size_);
    // Delayed calls come in handfuls, not one a state; the most is a level's end, asked for
    // again in each of the 30 frames before the first of those calls comes due.
    constexpr size_t kCallsAtOnce = 64;
    calls_.reserve(kCallsAtOnce);
}

SequenceState* Scheduler::acquire_state() {
    if (free_.empty()) {
        constexpr size_t kFirstChunk = 64;
        // The pool doubles: 64 states, then 64 more, then 128, for totals of 64, 128 and 256.
        grow(std::max(kFirstChunk, pool_size_));
    }
    SequenceState* s = free_.back();
    free_.pop_back();
    *s = SequenceState{};
    return s;
}

// Takes over the coroutine frame and runs it at once, so the sequence may have ended by the time
// this returns. An empty Sequence gives a default handle, which reads as not running and does not
// hold up a co_await.
SequenceHandle Scheduler::start(Component& owner, Sequence seq, uint32_t name) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    SequenceState* s = acquire_state();
    s->handle = h;
    s->scheduler = this;
    s->owner = &owner;
    s->name = name;
    s->id = next_id_++;
    h.promise().state = s;
    s->next_of_owner = owner.sequences_;
    owner.sequences_ = s;
    active_.push_back(s);
    uint64_t id = s->id;
    resume(s);
    return SequenceHandle(s, id);
}

// The running flag makes a stop requested from inside the body only a mark, because destroying a
// coroutine that is executing is undefined. The mark is honoured here once the body suspends.
void Scheduler::resume(SequenceState* s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stop_requested) finish(s);
}

void Scheduler::finish(SequenceState* s) {
    if (s->finished) return;
    // Read before the frame is destroyed, since done() needs a live frame.
    bool natural = s->handle.done() && !s->stop_requested;
    // Set before destroy(), which runs the destructors of the frame's locals: a stop coming from
    // one of them then returns early.
    s->finished = true;
    s->handle.destroy();
    s->handle = nullptr;
    // unlink from the owner's list
    if (s->owner) {
        // Walks the links rather than the states, so removing the head works like removing one
        // from the middle.
        SequenceState** link = &s->owner->sequences_;
        while (*link && *link != s) link = &(*link)->next_of_owner;
        if (*link) *link = s->next_of_owner;
        s->next_of_owner = nullptr;
        s->owner = nullptr; // the owner may go before this state is recycled
    }
    // The child itself runs on; it only loses its waiter.
    if (s->child && s->child->waiter == s) s->child->waiter = nullptr;
    s->child = nullptr;
    if (SequenceState* w = s->waiter) {
        s->waiter = nullptr;
        w->child = nullptr;
        w->child_done = true;
        // A sequence that ends by itself hands over to its waiter at once; one that was
        // stopped lets the waiter go on at the next resume pass.
        if (natural && !w->finished && !w->running && !w->stop_requested) resume(w);
    }
}

void Scheduler::request_stop(SequenceState* s) {
    if (s->finished) return;
    s->stop_requested = true;
    if (!s->running) finish(s); // a running one ends when it suspends
}

void Scheduler::stop(Component& owner, uint32_t name) {
    // Unnamed sequences carry 0 and find_interned_name gives 0 for an unknown name, so 0 must not
    // match anything.
    if (name == 0) return;
    for (SequenceState* s = owner.sequences_; s;) {
        // Taken first, because finish clears next_of_owner.
        SequenceState* next = s->next_of_owner;
        if (s->name == name) request_stop(s);
        s = next;
    }
}

void Scheduler::stop_all(Component& owner) {
    // Both branches take the head off the list, so reading it afresh each turn ends the loop and
    // also catches sequences started meanwhile.
    while (SequenceState* s = owner.sequences_) {
        if (s->running) {
            // still on the call stack: detach it from the owner, end it when it suspends
            owner.sequences_ = s->next_of_owner;
            s->next_of_owner = nullptr;
            s->owner = nullptr;
            s->stop_requested = true;
            continue;
        }
        request_stop(s);
    }
}

void Scheduler::resume_due() {
    // Indexed with the size read anew, because a resumed sequence may start others and append to
    // active_. Finished ones stay in place until compact so that positions do not shift during the
    // pass.
    for (size_t i = 0; i < active_.size(); ++i) {
        SequenceState* s = active_[i];
        if (s->finished || s->running) continue;
        bool due = false;
        switch (s->wait) {
        case SequenceState::Wait::Frame:
            due = frame_ >= s->wake_frame;
            break;
        case SequenceState::Wait::Seconds:
            // Time alone is not enough: a wait of 1e-7 s lies within the slack at once, and the
            // frame test holds it until the next frame.
            due = frame_ >= s->wake_frame && now_ + kTimeSlack >= s->wake_time;
            break;
        case SequenceState::Wait::Child:
            due = s->child_done;
            break;
        }
        if (due) resume(s);
    }
    compact();
}

// Keeps the start order: A, finished B, C becomes A, C, with B's state returned to free_.
void Scheduler::compact() {
    size_t out = 0;
    for (SequenceState* s : active_) {
        if (s->finished)
            free_.push_back(s);
        else
            active_[out++] = s;
    }
    active_.resize(out);
}

size_t Scheduler::running_count() const {
    size_t n = 0;
    for (SequenceState* s : active_)
        if (!s->finished) ++n;
    return n;
}

void Scheduler::report_exception(const char* what) {
    log_.write(std::string("error: a timed sequence failed: ") + what);
}

// --- delayed calls -----------------------------------------------------------------------

void Scheduler::invoke(Component& owner, const OpInfo* op, float delay, float period) {
    if (!op || !op->call0) return;
    // Summed in double from the same now_, so a repeated request gives exactly the same value and
    // the == below can recognise it.
    double due = now_ + static_cast<double>(delay);
    // The same single call asked for again for the same moment (as a component does each
    // frame while game time stands still) is the call already waiting: running it once per
    // moment is what was asked, and the queue does not grow while the game is paused.
    if (period <= 0)
        for (const DelayedCall& c : calls_)
            if (!c.done && c.period <= 0 && c.op == op && c.due == due && c.owner.get() == &owner) return;
    calls_.push_back(DelayedCall{Ref<Component>(&owner), op, due, period, next_call_order_++, false});
}

// Only marks the calls. run_due_calls erases them later, so cancelling from within a running call
// does not shift the indices it is working through.
void Scheduler::cancel_invokes(const Component& owner) {
    for (DelayedCall& c : calls_)
        if (c.owner.get() == &owner) c.done = true;
}

bool Scheduler::is_invoking(const Component& owner, const OpInfo* op) const {
    for (const DelayedCall& c : calls_)
        if (!c.done && c.owner.get() == &owner && (!op || c.op == op)) return true;
    return false;
}

// Collects indices first, so calls added while these run wait for a later pass. The order is by
// due time, then by order of request.
void Scheduler::run_due_calls() {
    due_scratch_.clear();
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].done && calls_[i].due <= now_ + kTimeSlack) due_scratch_.push_back(i);
    if (due_scratch_.empty()) return;
    std::sort(due_scratch_.begin(), due_scratch_.end(), [this](size_t a, size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });
    for (size_t idx : due_scratch_) {
        DelayedCall& c = calls_[idx];
        // An earlier call of this pass may have cancelled this one.
        if (c.done) continue;
        Component* comp = c.owner.get();
        if (!comp || comp->is_removed()) {
            c.done = true;
            continue;
        }
        // The period is added to the old due time, not to now_, so lateness does not build up: due
        // at 1.0 with period 0.5 and run at 1.01, the next is at 1.5. A call runs at most once a
        // pass, even if several periods have gone by.
        if (c.period > 0)
            c.due += c.period;
        else
            c.done = true;
        const OpInfo* op = c.op; // the call may schedule more and move calls_
        op->call0(comp);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.done; }),
                 calls_.end());
}

// Unlike finish, this resumes no waiters. It writes to the owners, so they must still exist.
void Scheduler::clear() {
    for (SequenceState* s : active_) {
        if (!s->finished && s->handle) {
            s->handle.destroy();
            s->handle = nullptr;
        }
        s->finished = true;
        if (s->owner) s->owner->sequences_ = nullptr;
        s->owner = nullptr;
    }
    for (SequenceState* s : active_) free_.push_back(s);
    active_.clear();
    calls_.clear();
}

} // namespace outpost
