// The fuzzer's peak memory. Under AddressSanitizer the resident size holds
// the sanitizer's shadow and quarantine, so there the peak is of the live
// heap, counted by the sanitizer's allocation hooks; otherwise it is the
// peak resident size. Either way a runaway allocation ends the run at once
// instead of taking the machine's memory.
#pragma once

#include <cstddef>

namespace uifuzz {

inline constexpr int kMemoryExitStatus = 3;

// Starts counting; beyond `hardLimit` bytes (0: no limit) the process says
// so and exits with kMemoryExitStatus.
void StartMemoryGauge(std::size_t hardLimit);
std::size_t PeakMemoryBytes();

}  // namespace uifuzz
