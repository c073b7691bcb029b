/*
 * Answers whether the network can be reached, either with a fixed yes or from the system's
 * interfaces and real HEAD requests. Head hands out a probe, which its caller polls until the
 * state is no longer Pending.
 */
#include "sdk/LocalConnectivity.h"

#include "engine/net/HttpHead.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Sdk {
namespace {

// Finished at the first poll, so its caller never sees Pending.
class AnsweredProbe final : public Probe {
public:
    State Poll() override { return State::Succeeded; }
};

class HttpProbe final : public Probe {
public:
    HttpProbe(const std::string& url, int timeoutSeconds) : _request(url, timeoutSeconds) {}

    State Poll() override {
        switch (_request.Poll()) {
        case Engine::HttpHead::State::Pending: return State::Pending;
        case Engine::HttpHead::State::Succeeded: return State::Succeeded;
        // Failed leaves the switch to share the return below, which gives every path a value.
        case Engine::HttpHead::State::Failed: break;
        }
        return State::Failed;
    }

private:
    Engine::HttpHead _request;
};

} // namespace

std::unique_ptr<Probe> LocalConnectivity::Head(const std::string& /*url*/, int /*timeoutSeconds*/) {
    return std::make_unique<AnsweredProbe>();
}

std::vector<std::string> CurlConnectivity::PublicAddresses() {
    return {"https://1.1.1.1/", "https://example.com/", "https://www.google.com/",
            "https://connectivitycheck.gstatic.com/generate_204"};
}

Reachability CurlConnectivity::SystemReachability() {
    ifaddrs* interfaces = nullptr;
    // On failure there is no list to free, and the device counts as offline.
    if (getifaddrs(&interfaces) != 0)
        return Reachability::NotReachable;
    Reachability reach = Reachability::NotReachable;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface may have no address, so `ifa_addr` can be null. Loopback is skipped because
        // it is up without a network: with only `lo` running the result stays NotReachable, and a
        // running `eth0` makes it ViaLocalNetwork.
        if (entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            reach = Reachability::ViaLocalNetwork;
    }
    // The list belongs to the caller of getifaddrs, so the loop must not return early past this.
    freeifaddrs(interfaces);
    return reach;
}

CurlConnectivity::CurlConnectivity(std::vector<std::string> addresses, std::function<Reachability()> reach)
    : _addresses(std::move(addresses)), _reach(std::move(reach)) {}

std::unique_ptr<Probe> CurlConnectivity::Head(const std::string& url, int timeoutSeconds) {
    return std::make_unique<HttpProbe>(url, timeoutSeconds);
}

} // namespace Sdk
