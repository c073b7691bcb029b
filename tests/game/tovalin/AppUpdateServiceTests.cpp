/*
 * Runs the update service against a scripted store: an answer of Available leads to one immediate
 * update, NotAvailable to none. The store goes into the service table before the component is
 * added, since the first request goes out during the opening frames without a call from the test.
 * Answers come on another thread, so frames are stepped before the counts are read.
 */
#include "game/tovalin/AppUpdateService.h"
#include "sdk/Services.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace Testing {
namespace {

/// A store that answers from a thread of its own, with the availability the test sets.
class ScriptedStore final : public Sdk::StoreUpdate {
public:
    Sdk::UpdateAvailability availability = Sdk::UpdateAvailability::NotAvailable;
    std::atomic<int> requests = 0;
    std::atomic<int> updates = 0;

    void RequestUpdateInfo(std::function<void(bool, Sdk::UpdateAvailability)> done) override {
        ++requests;
        // Joined at once, so the answer has come in full before the request returns and the thread
        // cannot outlive the captured store.
        std::thread{[done, this] { done(true, availability); }}.join();
    }
    void StartImmediateUpdate(std::function<void(bool)> done) override {
        ++updates;
        std::thread{[done] { done(true); }}.join();
    }
};

TEST(AppUpdateService, ThreadedAnAvailableUpdateStartsTheImmediateFlowAndNoOtherAnswerDoes) {
    GameTestApp app;
    auto store = std::make_shared<ScriptedStore>();
    Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
    services.storeUpdate = store;
    Sdk::Services::Install(std::move(services));

    SceneObject& object = SceneObject::Create("Updates");
    AppUpdateService& service = object.Add<AppUpdateService>();
    app.Step(3);
    EXPECT_EQ(store->requests, 1);
    EXPECT_EQ(store->updates, 0);

    store->availability = Sdk::UpdateAvailability::Available;
    service.CheckForUpdate();
    app.Step(3);
    // The automatic request plus the explicit one.
    EXPECT_EQ(store->requests, 2);
    EXPECT_EQ(store->updates, 1);

    // A second copy goes, but leaves what else its object carries.
    SceneObject& other = SceneObject::Create("Other");
    other.Add<AppUpdateService>();
    app.Step();
    EXPECT_EQ(other.Get<AppUpdateService>(), nullptr);
    EXPECT_FALSE(other.IsDoomed());
    EXPECT_EQ(AppUpdateService::instance(), &service);
}

} // namespace
} // namespace Testing
