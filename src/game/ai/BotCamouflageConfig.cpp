/*
 * Answers queries on a bot's painting setup, passing over bone slots whose object is unset or
 * gone.
 */
#include "game/ai/BotCamouflageConfig.h"

namespace Vantro::AI {

bool BotCamouflageConfig::HasCustomBones() const {
    return std::ranges::any_of(camouflageBones, [](const Handle<SceneObject>& bone) { return bone.Get() != nullptr; });
}

std::vector<Vec3> BotCamouflageConfig::GetSegmentOrigins() const {
    std::vector<Vec3> origins;
    // Skipped slots leave no gap: six slots with three set give three points, so an index here is
    // not a slot number.
    for (const Handle<SceneObject>& bone : camouflageBones)
        if (const SceneObject* object = bone.Get())
            origins.push_back(object->Position());
    return origins;
}

const PoseCamouflageSettings* BotCamouflageConfig::GetSettingsForPose(std::string_view poseName) const {
    if (poseName.empty())
        return nullptr;
    const auto found = std::ranges::find(poseSettings, poseName, &PoseCamouflageSettings::poseName);
    // Points into poseSettings, so it is valid only until that list changes.
    return found == poseSettings.end() ? nullptr : &*found;
}

} // namespace Vantro::AI
