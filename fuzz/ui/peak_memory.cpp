/*
 * Measures the peak memory of the process and enforces a hard limit, in one of two ways chosen at
 * compile time. With AddressSanitizer, allocation hooks keep a live byte count and its peak in
 * atomics, and OnMalloc ends the process past the limit. Without it, the kernel bounds the address
 * space and reports the peak resident size.
 */
#include "fuzz/ui/peak_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MQ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MQ_ASAN 1
#endif

#ifdef MQ_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace uifuzz {
namespace {

std::size_t g_hardLimit = 0;

#ifdef MQ_ASAN
[[noreturn]] void TooMuch()
{
    // Runs inside an allocation hook, so it uses plain write and _exit, which need no heap and run
    // no exit handlers.
    static const char kLine[] = "ui_fuzz: FAIL memory: the live heap passed the hard limit\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    _exit(kMemoryExitStatus);
}

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void OnMalloc(const volatile void*, std::size_t size)
{
    // fetch_add answers the old count, so the size is added once more to get the new one.
    const std::int64_t live =
        g_live.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) + static_cast<std::int64_t>(size);
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this count is stored or another thread
    // has stored one at least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
    if (g_hardLimit && live > static_cast<std::int64_t>(g_hardLimit)) TooMuch();
}

void OnFree(const volatile void* p)
{
    g_live.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p))),
                     std::memory_order_relaxed);
}
#endif

}  // namespace

void StartMemoryGauge(std::size_t hardLimit)
{
    g_hardLimit = hardLimit;
#ifdef MQ_ASAN
    // What is taken already counts, so that freeing it later keeps the count right.
    g_live = static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
    g_peak = g_live.load();
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#else
    // The address space bounds what one request can take; fonts and code fit well inside.
    rlimit limit{static_cast<rlim_t>(hardLimit) * 4, static_cast<rlim_t>(hardLimit) * 4};
    if (hardLimit) setrlimit(RLIMIT_AS, &limit);
#endif
}

std::size_t PeakMemoryBytes()
{
#ifdef MQ_ASAN
    return static_cast<std::size_t>(g_peak.load(std::memory_order_relaxed));
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
#endif
}

}  // namespace uifuzz
