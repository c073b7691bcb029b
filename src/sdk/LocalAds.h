#pragma once

#include "sdk/Ads.h"
#include "sdk/CallbackThread.h"

namespace Sdk {

/// Draws the house ads. The game's screens provide it; main thread only.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;
    /// Covers the game with a card until the player closes it. A rewarded card calls `rewarded` once it has paid out;
    /// `closed` follows, once, whatever happened.
    virtual void ShowCard(FullScreenFormat format, std::function<void()> rewarded, std::function<void()> closed) = 0;
    /// Shows, or moves to the top, the banner of that id.
    virtual void ShowBanner(int id, BannerSize size, AdPosition position, float width) = 0;
    /// Takes it off the screen; an unknown id is ignored.
    virtual void HideBanner(int id) = 0;
    /// Forgets it; a later show of that id makes it anew.
    virtual void RemoveBanner(int id) = 0;
};

/// Serves the game's own house ads, which always fill and pay nothing. Callbacks come from a worker thread.
class LocalAds final : public Ads {
public:
    /// Without a presenter nothing can be drawn, so no full-screen ad is ever offered.
    explicit LocalAds(std::shared_ptr<HouseAdPresenter> presenter);
    ~LocalAds() override;

    void Initialize(std::function<void()> done) override;
    void Load(FullScreenFormat format, const std::string& adUnit, LoadDone done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, BannerSize size, float width,
                                             AdPosition position) override;

    /// What the ads share: the worker their callbacks run on, and the presenter.
    struct Context {
        CallbackThread worker;
        std::shared_ptr<HouseAdPresenter> presenter;
        int nextBannerId = 1;
    };

private:
    std::shared_ptr<Context> _context;
};

} // namespace Sdk
