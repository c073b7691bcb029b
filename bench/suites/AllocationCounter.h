#pragma once

#include <cstdint>

namespace Bench {

/// How many times the global operator new has run in this program so far. Benchmarks that promise not to allocate
/// read it before and after their loop.
std::uint64_t AllocationCount();

} // namespace Bench
