#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long* active_count = nullptr;

void* counted_alloc(std::size_t size) noexcept {
    if (active_count != nullptr) ++*active_count;
    return std::malloc(size == 0 ? 1 : size);
}

void* counted_alloc_or_throw(std::size_t size) {
    void* p = counted_alloc(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

namespace outpost::test {

AllocationCounter::AllocationCounter() : previous_(active_count) {
    active_count = &count_;
}
AllocationCounter::~AllocationCounter() {
    active_count = previous_;
}

} // namespace outpost::test

// Every plain and nothrow form goes through malloc/free, so the pairs always match (the
// sanitizers check that). The aligned forms are left to the library, which pairs them itself.
void* operator new(std::size_t size) {
    return counted_alloc_or_throw(size);
}
void* operator new[](std::size_t size) {
    return counted_alloc_or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted_alloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted_alloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
