#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Sdk {

/// Why an advertisement could not be loaded or shown, as the advertising service reports it.
struct AdErrorInfo {
    /// Codes of the service's errors.
    static constexpr int InternalError = 0;
    static constexpr int InvalidRequest = 1;
    static constexpr int NetworkError = 2;
    static constexpr int NoFill = 3;

    int code = InternalError;
    std::string message;
};

/// What an impression earned.
struct AdValue {
    /// In millionths of the currency.
    std::int64_t valueMicros = 0;
    /// Such as "USD"; may be empty.
    std::string currencyCode;
};

enum class FullScreenFormat { Interstitial, Rewarded };
enum class BannerSize { AnchoredAdaptive, MediumRectangle };
enum class AdPosition { Top, TopRight, Bottom, BottomRight };

/// The banner sizes in pixels of a 720p screen: the adaptive banner's width is asked for.
inline constexpr int BannerHeight = 50;
inline constexpr int MediumRectangleWidth = 300;
inline constexpr int MediumRectangleHeight = 250;

/// One loaded interstitial or rewarded advertisement.
///
/// Its callbacks may come on any thread, also after the ad was destroyed; a receiver must check that it still exists.
class FullScreenAd {
public:
    struct Callbacks {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void()> clicked;
        std::function<void(AdErrorInfo)> failedToShow;
        std::function<void(AdValue)> paid;
    };

    virtual ~FullScreenAd() = default;

    /// Replaces the callbacks.
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    /// Whether Show would show it now.
    virtual bool CanShow() const = 0;
    /// Shows it over the game; `rewarded` is called when a rewarded ad pays out.
    virtual void Show(std::function<void()> rewarded = {}) = 0;
    /// Frees it; no show is possible afterwards.
    virtual void Destroy() = 0;
    /// The class of the mediation adapter that served it; empty for none. Throws std::runtime_error when that cannot
    /// be asked.
    virtual std::string AdapterClassName() const = 0;
};

/// A banner or medium rectangle at a fixed place of the screen.
class BannerView {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(AdErrorInfo)> loadFailed;
        std::function<void(AdValue)> paid;
    };

    virtual ~BannerView() = default;

    virtual void SetCallbacks(Callbacks callbacks) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    /// Its width on the screen; 0 while it shows nothing.
    virtual float WidthInPixels() const = 0;
    /// As for FullScreenAd.
    virtual std::string AdapterClassName() const = 0;
};

/// The advertising service. Main thread only; its callbacks may come on any thread.
class Ads {
public:
    /// Exactly one of the two is set.
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdErrorInfo>)>;

    virtual ~Ads() = default;

    /// `done` follows once the service can load ads.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void Load(FullScreenFormat format, const std::string& adUnit, LoadDone done) = 0;
    /// A view that shows nothing until loaded and shown. `width` is the banner's width in pixels at 720p.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, BannerSize size, float width,
                                                     AdPosition position) = 0;
};

} // namespace Sdk
