#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

/// A problem with the consent form or the consent information.
struct FormError {
    std::string message;
};

/// The user-consent service. Main thread only; its callbacks may come on any thread.
class Consent {
public:
    using Done = std::function<void(std::optional<FormError>)>;

    virtual ~Consent() = default;

    /// Finds out whether the user must be asked.
    virtual void RequestInfoUpdate(Done done) = 0;
    virtual ConsentStatus Status() const = 0;
    /// True once the user has answered, or when nobody needs to ask.
    virtual bool CanRequestAds() const = 0;
    /// Asks the user when the status says so; `done` follows the answer.
    virtual void LoadAndShowFormIfRequired(Done done) = 0;
    /// Forgets the answer.
    virtual void Reset() = 0;
};

} // namespace Sdk
