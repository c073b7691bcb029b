#pragma once

#include <atomic>
#include <functional>

/// The services kit's way back to the main thread, for callbacks that the outside services make on their own threads.
class UThread {
public:
    /// Set once the main thread's queue was captured.
    static inline std::atomic<bool> ctx = false;

    /// Captures the main thread's queue. Runs once, before the first scene loads; later calls change nothing.
    static void Init();
    /// Runs `action` on the main thread at the start of a later frame, in posting order; before Init, at once on the
    /// calling thread. A missing action is ignored.
    static void Post(std::function<void()> action);
};
