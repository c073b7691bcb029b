#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

/// Calls `body` once for each index in [0, count), on all cores, and returns when every call is done.
///
/// Any thread may start a loop, and loops may nest. If calls throw, the indices not yet begun are skipped and the
/// first exception is passed on to the caller.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

/// How many threads work on loops, the caller included. Defaults to the number of cores.
unsigned ParallelThreadCount();

/// Changes that number; 0 restores the default. No loop may be running.
void SetParallelThreadCount(unsigned count);

} // namespace Engine
