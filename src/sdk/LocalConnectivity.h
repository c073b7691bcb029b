#pragma once

#include "sdk/Connectivity.h"

#include <functional>

namespace Sdk {

/// Stands in for the network: it is always there and every probe answers. The game's own services need nothing more.
class LocalConnectivity final : public Connectivity {
public:
    Reachability Reach() const override { return Reachability::ViaLocalNetwork; }
    std::unique_ptr<Probe> Head(const std::string& url, int timeoutSeconds) override;
    std::vector<std::string> ProbeAddresses() const override { return {"local://connectivity"}; }
};

/// Probes real addresses over HTTP.
class CurlConnectivity final : public Connectivity {
public:
    /// Four public endpoints that answer a HEAD request when the device is online.
    static std::vector<std::string> PublicAddresses();
    /// Whether the system has a network interface other than the loopback one that is up.
    static Reachability SystemReachability();

    CurlConnectivity(std::vector<std::string> addresses, std::function<Reachability()> reach = SystemReachability);

    Reachability Reach() const override { return _reach(); }
    std::unique_ptr<Probe> Head(const std::string& url, int timeoutSeconds) override;
    std::vector<std::string> ProbeAddresses() const override { return _addresses; }

private:
    std::vector<std::string> _addresses;
    std::function<Reachability()> _reach;
};

} // namespace Sdk
