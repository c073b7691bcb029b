/*
 * Keeps a mutex-guarded queue that any thread may fill and the main thread empties once per call
 * of RunPosted, with a thread-local flag marking that thread.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Engine::MainThread {
namespace {

using Queue = std::vector<std::function<void()>>;

std::mutex queueMutex;
Queue queue;
bool isOpen = false;
thread_local bool isMainThread = false;

// Swaps the queue out under the lock, so the work itself runs unlocked: work that posts more
// neither deadlocks nor extends the current batch.
Queue TakeQueue(bool stayOpen) {
    const std::scoped_lock lock{queueMutex};
    isOpen = stayOpen;
    return std::exchange(queue, {});
}

} // namespace

void Post(std::function<void()> work) {
    const std::scoped_lock lock{queueMutex};
    if (isOpen)
        queue.push_back(std::move(work));
}

bool IsCurrent() {
    return isMainThread;
}

void Open() {
    isMainThread = true;
    TakeQueue(true);
}

void RunPosted() {
    for (const auto& work : TakeQueue(true))
        Log::Guarded("posted work", work);
}

void Close() {
    isMainThread = false;
    TakeQueue(false);
}

} // namespace Engine::MainThread
