#pragma once

namespace outpost::test {

// Counts calls to the global operator new made on this thread while it is alive. This test
// program replaces operator new to do so (allocation_counter.cpp).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const { return count_; }

private:
    long count_ = 0;
    long* previous_;
};

} // namespace outpost::test
