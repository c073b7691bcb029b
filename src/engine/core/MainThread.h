#pragma once

#include <functional>

/// Hands work from any thread to the main one.
namespace Engine::MainThread {

/// Queues `work` for the start of the next frame; it runs in posting order. Dropped while no Application exists.
void Post(std::function<void()> work);

/// True on the thread that runs the Application.
bool IsCurrent();

/// For the Application: makes the calling thread the main one.
void Open();
/// For the Application: runs what was posted up to now.
void RunPosted();
/// For the Application: drops what is queued and whatever comes later.
void Close();

} // namespace Engine::MainThread
