#pragma once

#include "game/Prelude.h"

namespace Halvorn {

/// What the animation of a walking body reads from the controller that moves it. A character controller derives from
/// this, so that the body's animation needs no more of it than its pace.
class CharacterMotion : public Component {
public:
    /// How fast the body moves over the ground now, in metres a second.
    virtual float CurrentSpeed() const = 0;
    /// The walking pace the animations were made for, in metres a second.
    virtual float WalkingSpeed() const = 0;
};

} // namespace Halvorn
