#include "content/PersistentRoot.h"

#include "content/screens/ServiceScreens.h"
#include "game/abilities/Data.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AppAnalyticsManager.h"
#include "game/analytics/GameAnalyticsManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainObject.h"
#include "game/shell/PCDebugInput.h"
#include "game/shell/SceneController.h"
#include "game/tovalin/AdService.h"
#include "game/tovalin/AppUpdateService.h"
#include "game/tovalin/AttributionAdAndIAPCallbacks.h"
#include "game/tovalin/UThread.h"

namespace Content {
namespace {

/// The ad units of the house ads: plainly local, in the advertising network's usual shape.
const AdService::AdUnitSet LocalAdUnits{
    .interstitial = "house-ad/0000000000000000/0000000001",
    .rewarded = "house-ad/0000000000000000/0000000002",
    .banner = "house-ad/0000000000000000/0000000003",
    .mrec = "house-ad/0000000000000000/0000000004",
};
/// The local attribution record needs no account.
constexpr const char* LocalAttributionKey = "localattributionkey000";

} // namespace

SceneObject& BuildPersistentRoot() {
    UThread::Init();
    SceneObject& root = SceneObject::CreateInactive("MainObject");
    // First, so that a later copy is doomed before its other parts come to life.
    root.Add<MainObject>();
    GameManager& manager = root.Add<GameManager>();
    manager.EventManager = root.Add<EventManager>();
    root.Add<Vantro::Core::SceneController>();
    root.Add<PCDebugInput>();
    root.Add<Vantro::Analytics::GameAnalyticsManager>();
    root.Add<Vantro::Analytics::AppAnalyticsManager>();
    BuildAdBreakPanel(root, root.Add<AdManager>());
    root.SetActive(true);
    return root;
}

void BuildPersistentServices() {
    SceneObject& ads = SceneObject::CreateInactive("AdService");
    ads.Add<AdService>().androidIds = LocalAdUnits;
    ads.SetActive(true);

    SceneObject& attribution = SceneObject::CreateInactive("Attribution");
    attribution.Add<AttributionAdAndIAPCallbacks>().attributionDevKey = LocalAttributionKey;
    attribution.SetActive(true);

    SceneObject& update = SceneObject::CreateInactive("AppUpdateService");
    update.Add<AppUpdateService>();
    update.SetActive(true);
}

SceneObject& BuildSceneData() {
    SceneObject& object = SceneObject::CreateInactive("Data");
    Data& data = object.Add<Data>();
    object.SetActive(true);
    // The manager outlives the scene, so each scene points it at its own store.
    if (GameManager* manager = GameManager::Instance())
        manager->Data = data;
    return object;
}

} // namespace Content
