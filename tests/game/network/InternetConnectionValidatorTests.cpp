/*
 * Runs the connection check against a real HTTP server on its own thread, so requests, refusals
 * and timeouts happen in real time while the test steps frames. A test chooses the addresses and
 * the reported network state, starts the check, and waits until the panel and the pause agree. The
 * server's hit counts then show which addresses were asked. Server threads and the test share
 * those counts under a mutex.
 */
#include "game/network/InternetConnectionValidator.h"
#include "sdk/LocalConnectivity.h"
#include "sdk/Services.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Testing {
namespace {

/// A web server on 127.0.0.1 that answers 204 or 500, or hangs until told to stop, and counts what it was asked.
class ProbeServer {
public:
    ProbeServer() {
        _server.Get("/204", [this](const httplib::Request&, httplib::Response& response) {
            Count("/204");
            response.status = 204;
        });
        _server.Get("/500", [this](const httplib::Request&, httplib::Response& response) {
            Count("/500");
            response.status = 500;
        });
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            Count("/hang");
            // Count() has already released the mutex, which cannot be locked twice by one thread.
            // Waiting releases it as well, so Hits() still works while a request hangs.
            std::unique_lock lock{_mutex};
            _release.wait(lock, [this] { return _isReleased; });
            response.status = 204;
        });
        // The system picks a free port. Binding happens before the thread starts, so Url() has the
        // right port as soon as the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread{[this] { _server.listen_after_bind(); }};
        // stop() has an effect only on a running server. Without this wait, a very short test
        // could call it too early and then hang in join().
        while (!_server.is_running())
            std::this_thread::yield();
    }

    // Hanging handlers are released first, because the listening thread cannot finish while one
    // still waits. The flag is set under the mutex so that a handler about to wait does not miss
    // the wake-up.
    ~ProbeServer() {
        {
            const std::lock_guard lock{_mutex};
            _isReleased = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    int Hits(const std::string& path) {
        const std::lock_guard lock{_mutex};
        // A path that was never asked for is added with a count of 0, which is why this method is
        // not const.
        return _hits[path];
    }

private:
    void Count(const std::string& path) {
        const std::lock_guard lock{_mutex};
        ++_hits[path];
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _isReleased = false;
    std::map<std::string, int> _hits;
};

/// Nothing listens there, so a connection is refused at once.
constexpr const char* RefusedUrl = "http://127.0.0.1:1/";

class ConnectivityCheck : public testing::Test {
protected:
    ConnectivityCheck() {
        Sdk::Services services = Sdk::Services::Local(app.App().DataFolder());
        // The lambda reads `reach` when it is called, so a test can change the network state while
        // a check exists.
        services.connectivity =
            std::make_shared<Sdk::CurlConnectivity>(std::vector<std::string>{}, [this] { return reach.load(); });
        Sdk::Services::Install(std::move(services));
    }

    InternetConnectionValidator& Start(std::vector<std::string> urls) {
        // Inactive until its fields are set, because the check begins when the object becomes
        // active and needs the panel and addresses by then.
        SceneObject& object = SceneObject::CreateInactive("Check");
        InternetConnectionValidator& check = object.Add<InternetConnectionValidator>();
        check.noInternetPanel = panel;
        check.testUrls = std::move(urls);
        // Keeps the test with the hanging address short.
        check.probeTimeoutSeconds = 1;
        object.SetActive(true);
        return check;
    }

    // Not the opposite of IsOnline(): if the panel and the pause disagree, both are false and a
    // wait for either goes on.
    bool IsOffline() const { return panel.IsActiveSelf() && Time::IsPaused(); }
    bool IsOnline() const { return !panel.IsActiveSelf() && !Time::IsPaused(); }

    // Declared first, so the engine exists before the panel is created and outlives the server.
    GameTestApp app;
    ProbeServer server;
    std::atomic<Sdk::Reachability> reach = Sdk::Reachability::ViaLocalNetwork;
    SceneObject& panel = SceneObject::Create("NoInternetPanel");

    void SetUp() override { panel.SetActive(false); }
};

TEST_F(ConnectivityCheck, ThreadedA204HidesThePanelAndTheAddressesAfterItAreNotAsked) {
    InternetConnectionValidator& check = Start({RefusedUrl, server.Url("/500")});
    ASSERT_TRUE(app.StepUntilReal([&] { return IsOffline(); })) << "a refusal and a 500 are both failures";

    // The first address now succeeds, so the second must not be asked and its count stays at 1
    // from the first check.
    check.testUrls = {server.Url("/204"), server.Url("/500")};
    check.RetryNow();
    ASSERT_TRUE(app.StepUntilReal([&] { return IsOnline(); }));
    EXPECT_EQ(server.Hits("/204"), 1);
    EXPECT_EQ(server.Hits("/500"), 1) << "only the first check asked it";
}

TEST_F(ConnectivityCheck, ThreadedAHangingAddressTimesOutWhileFramesGoOnAndTheNextOneIsTried) {
    panel.SetActive(false);
    Start({server.Url("/hang"), server.Url("/204")});
    ASSERT_TRUE(app.StepUntilReal([&] { return server.Hits("/hang") == 1; }));
    const std::uint64_t frame = Time::Frame();
    app.Step(10);
    EXPECT_EQ(Time::Frame(), frame + 10) << "frames run while the request hangs";
    EXPECT_EQ(server.Hits("/204"), 0);
    // The limit of five seconds leaves room for the one-second timeout of the first address.
    ASSERT_TRUE(app.StepUntilReal([&] { return server.Hits("/204") == 1; }, std::chrono::seconds{5}));
    EXPECT_TRUE(app.StepUntilReal([&] { return IsOnline(); }));
}

TEST_F(ConnectivityCheck, ThreadedWithNoNetworkThePanelShowsAtOnceWithoutARequest) {
    // Set before Start(), since the first check runs as soon as the object is active.
    reach = Sdk::Reachability::NotReachable;
    InternetConnectionValidator& check = Start({server.Url("/204")});
    app.Step(2);
    EXPECT_TRUE(IsOffline());
    EXPECT_EQ(check.ProbesSent(), 0);

    // The next check, on retry, finds the network and lets time run again.
    reach = Sdk::Reachability::ViaLocalNetwork;
    check.RetryNow();
    ASSERT_TRUE(app.StepUntilReal([&] { return IsOnline(); }));
    EXPECT_EQ(server.Hits("/204"), 1);
}

TEST_F(ConnectivityCheck, ThreadedChecksRepeatAtTheirIntervalInRealTimeAlsoWhilePaused) {
    InternetConnectionValidator& check = Start({server.Url("/500")});
    check.checkIntervalSeconds = 2;
    ASSERT_TRUE(app.StepUntilReal([&] { return IsOffline(); }));
    // The panel has paused the game by now, so the two-second interval must be counted in time
    // that goes on during a pause. Advancing 2.5 seconds passes it once.
    app.Advance(2.5F);
    EXPECT_TRUE(app.StepUntilReal([&] { return server.Hits("/500") == 2; }));
    EXPECT_TRUE(IsOffline()) << "a second failure leaves the panel and the pause as they are";
}

} // namespace
} // namespace Testing
