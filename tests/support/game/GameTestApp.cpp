#include "support/game/GameTestApp.h"

#include "sdk/Services.h"

namespace Testing {

GameTestApp::GameTestApp(const TestAppDefinition& definition) : TestApp(definition) {
    Sdk::Services::Install(Sdk::Services::Local(App().DataFolder()));
}

GameTestApp::~GameTestApp() {
    // The next app, if any, installs services of its own; until then nothing is recorded.
    Sdk::Services::Install({});
}

} // namespace Testing
