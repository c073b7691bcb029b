#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Sdk {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

/// A request on its way; poll it once a frame. Dropping it cancels it.
class Probe {
public:
    enum class State { Pending, Succeeded, Failed };

    virtual ~Probe() = default;
    /// Never blocks.
    virtual State Poll() = 0;
};

/// How the game finds out whether it is online. Main thread only.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    /// What the system says of its network.
    virtual Reachability Reach() const = 0;
    /// A HEAD request to `url`; it fails on a connection error, an error status or after `timeoutSeconds`.
    virtual std::unique_ptr<Probe> Head(const std::string& url, int timeoutSeconds) = 0;
    /// The addresses to probe, in order.
    virtual std::vector<std::string> ProbeAddresses() const = 0;
};

} // namespace Sdk
