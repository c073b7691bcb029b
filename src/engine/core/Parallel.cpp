/*
 * Shares the indices of a loop between the calling thread and a pool of workers. The caller lists
 * its loop, wakes the workers and takes indices itself, so a loop advances even when every worker
 * is busy. Before returning, it unlists the loop and waits for the guests to leave, because the
 * loop lives on its stack.
 */
#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

/// One running loop. It lives on its caller's stack.
struct Loop {
    const std::function<void(std::size_t)>& body;
    const std::size_t count;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> hasFailed = false;
    std::exception_ptr error;
    /// Other threads now inside Work; guarded by the pool's mutex.
    int guests = 0;

    bool HasWork() const { return next < count; }

    void Work() {
        try {
            // The atomic increment hands each index to exactly one thread.
            for (std::size_t index = next++; index < count; index = next++)
                body(index);
        } catch (...) {
            // Moving `next` to the end stops further indices from being handed out; calls already
            // begun still finish. Only the first thread to set the flag writes `error`.
            next = count;
            if (!hasFailed.exchange(true))
                error = std::current_exception();
        }
    }
};

class Pool {
public:
    Pool() { Resize(0); }
    ~Pool() { StopWorkers(); }

    unsigned Size() const { return unsigned(_workers.size()) + 1; }

    void Resize(unsigned count) {
        StopWorkers();
        _isStopping = false;
        // Counting starts at 1 because the caller is a thread too: a count of 4 starts 3 workers.
        for (unsigned i = 1; i < (count > 0 ? count : std::thread::hardware_concurrency()); ++i)
            _workers.emplace_back([this] { Serve(); });
    }

    void Run(Loop& loop) {
        std::unique_lock lock{_mutex};
        _loops.push_back(&loop);
        lock.unlock();
        _workArrived.notify_all();

        loop.Work();

        lock.lock();
        // Once unlisted, the loop can gain no new guests, so the wait below is final.
        std::erase(_loops, &loop);
        _guestLeft.wait(lock, [&] { return loop.guests == 0; });
    }

private:
    void Serve() {
        std::unique_lock lock{_mutex};
        while (!_isStopping) {
            const auto found = std::ranges::find_if(_loops, &Loop::HasWork);
            if (found == _loops.end()) {
                // May wake for nothing; the loop simply looks again.
                _workArrived.wait(lock);
                continue;
            }
            Loop& loop = **found;
            ++loop.guests;
            lock.unlock();
            loop.Work();
            lock.lock();
            if (--loop.guests == 0)
                _guestLeft.notify_all();
        }
    }

    void StopWorkers() {
        {
            // Setting the flag under the lock keeps a worker from missing it between its test and
            // its wait.
            const std::scoped_lock lock{_mutex};
            _isStopping = true;
        }
        _workArrived.notify_all();
        // Destroying a jthread joins it, so the workers must have been told to stop and woken
        // first.
        _workers.clear();
    }

    std::mutex _mutex;
    std::condition_variable _workArrived;
    std::condition_variable _guestLeft;
    std::vector<Loop*> _loops;
    bool _isStopping = false;
    std::vector<std::jthread> _workers;
};

Pool& SharedPool() {
    static Pool pool;
    return pool;
}

} // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
    Loop loop{body, count};
    if (count > 1)
        SharedPool().Run(loop);
    else
        loop.Work();
    if (loop.error)
        std::rethrow_exception(loop.error);
}

unsigned ParallelThreadCount() {
    return SharedPool().Size();
}

void SetParallelThreadCount(unsigned count) {
    SharedPool().Resize(count);
}

} // namespace Engine
