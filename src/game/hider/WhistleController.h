#pragma once

#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"

namespace Vantro {

/// The human hider's whistle: a sound, and a point on the bus that hunters go and look at. There is no cooldown:
/// every request whistles.
class WhistleController final : public Component {
public:
    /// Plays the whistle, counts it when it is the human hider's, and announces where it was heard.
    void Whistle();

private:
    void OnStart() override;
    /// A whistle input whistles once and is used up.
    void OnUpdate() override;

    Handle<Halvorn::HalvornInputs> _inputs;
    Handle<Audio::LocalAudioSource> _localAudio;
};

} // namespace Vantro
