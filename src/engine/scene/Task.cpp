/*
 * Runs a task one step at a time and lets it be cancelled even from within that step.
 */
#include "engine/scene/Task.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Task::Task(Component& owner) : _owner(owner) {}

void Task::Run(Pass pass) {
    if (_isFinished || _isRunning)
        return;
    _isRunning = true;
    try {
        Step(pass);
    } catch (...) {
        Log::CurrentException(_owner ? _owner->Object().Name() : "a destroyed object");
    }
    _isRunning = false;
    if (_isFinished)
        Release();
}

void Task::Cancel() {
    if (_isFinished)
        return;
    _isFinished = true;
    // A running step may be inside the very function that Release frees, so Run releases it
    // afterwards.
    if (!_isRunning)
        Release();
}

} // namespace Engine
