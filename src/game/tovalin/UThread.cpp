/*
 * Drops an empty action first, since calling an empty std::function throws, then runs or queues
 * the rest depending on `ctx`.
 */
#include "game/tovalin/UThread.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

void UThread::Init() {
    ctx = true;
}

void UThread::Post(std::function<void()> action) {
    if (!action)
        return;
    if (!ctx) {
        action();
        return;
    }
    Engine::MainThread::Post(std::move(action));
}
