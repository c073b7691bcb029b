#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock. Game time stands still while paused; real time never does. Both advance only between frames, by
/// the step the frame was given, so a test that owns the step owns both.
class Time {
public:
    /// A longer stall is not simulated: game time advances by this much.
    static constexpr float MaxDelta = 0.1F;

    /// Game seconds this frame covers; 0 while paused, so never divide by it unchecked.
    static float Delta() { return _delta; }
    /// Game seconds since the start.
    static double Now() { return _now; }
    static float RealDelta() { return _realDelta; }
    static double RealNow() { return _realNow; }
    /// How many frames have begun.
    static std::uint64_t Frame() { return _frame; }
    /// True while anybody has a PauseHold.
    static bool IsPaused() { return _holds > 0; }

    /// The rate the main loop limits itself to.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    /// For the Application: begins a frame of `seconds`.
    static void Advance(float seconds);
    /// For the Application: back to time zero.
    static void Reset();

private:
    friend class PauseHold;

    static inline float _delta = 0;
    static inline float _realDelta = 0;
    static inline double _now = 0;
    static inline double _realNow = 0;
    static inline std::uint64_t _frame = 0;
    static inline int _holds = 0;
    static inline int _targetFrameRate = 60;
};

/// Stops game time, from the next frame on, for as long as it lives. Keep one in a `std::optional` to hold at will.
class PauseHold {
public:
    PauseHold() { ++Time::_holds; }
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { --Time::_holds; }
};

} // namespace Engine
