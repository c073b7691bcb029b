/*
 * Answers ad requests by posting callbacks to one worker thread and drawing through a presenter,
 * which is called directly on the caller's thread. The service owns the context that holds both,
 * while ads and banners refer to it weakly, so one that outlives the service finds no context and
 * neither draws nor calls back.
 */
#include "sdk/LocalAds.h"

#include <utility>

namespace Sdk {
namespace {

/// The adapter name the house ads report: none, as the ad service itself served them.
constexpr const char* HouseAdapter = "";

// An ad can be shown once: nothing clears _isShown, so CanShow stays false even if no card
// appeared. Show copies the callbacks, so they must be set before it; a later SetCallbacks does
// not reach a card already on its way.
class LocalFullScreenAd final : public FullScreenAd {
public:
    LocalFullScreenAd(std::weak_ptr<LocalAds::Context> context, FullScreenFormat format)
        : _context(std::move(context)), _format(format) {}

    void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    bool CanShow() const override { return !_isShown && !_isDestroyed; }
    std::string AdapterClassName() const override { return HouseAdapter; }
    void Destroy() override { _isDestroyed = true; }

    void Show(std::function<void()> rewarded) override {
        if (!CanShow())
            return;
        _isShown = true;
        const auto context = _context.lock();
        if (!context)
            return;
        CallbackThread& worker = context->worker;
        if (!context->presenter) {
            // The callback is captured by copy because the worker may run this after the ad is
            // gone.
            worker.Post([failed = _callbacks.failedToShow] {
                if (failed)
                    failed({AdErrorInfo::InternalError, "There is no screen to show house ads on"});
            });
            return;
        }
        // Queued before the card is drawn, so opened and paid run ahead of whatever the card
        // reports, as the worker keeps the order. An unset opened is an empty function, which the
        // worker skips.
        worker.Post(_callbacks.opened);
        worker.Post([paid = _callbacks.paid] {
            if (paid)
                paid(AdValue{});
        });
        // The card calls back on the main thread, perhaps after the service is gone; the worker is then gone too.
        auto onWorker = [weak = _context](std::function<void()> call) {
            // The wrapper can be called even when `call` is empty, so the presenter gets a usable
            // function for an interstitial without a reward; the worker then skips the empty call.
            return [weak, call = std::move(call)] {
                if (const auto alive = weak.lock())
                    alive->worker.Post(call);
            };
        };
        context->presenter->ShowCard(_format, onWorker(std::move(rewarded)), onWorker(_callbacks.closed));
    }

private:
    // Weak, so that an ad freed on the worker never takes the worker with it.
    std::weak_ptr<LocalAds::Context> _context;
    FullScreenFormat _format;
    Callbacks _callbacks;
    bool _isShown = false;
    bool _isDestroyed = false;
};

class LocalBannerView final : public BannerView {
public:
    // Takes a shared pointer because the id counter is read and advanced here: the first banner
    // gets id 1, the next one 2.
    LocalBannerView(const std::shared_ptr<LocalAds::Context>& context, BannerSize size, float width,
                    AdPosition position)
        : _context(context), _id(context->nextBannerId++), _size(size), _width(width), _position(position) {}
    // This reaches the presenter, which is main thread only, so the last reference to a banner
    // must be dropped on that thread.
    ~LocalBannerView() override { Destroy(); }

    void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    std::string AdapterClassName() const override { return HouseAdapter; }
    // The width is the one asked for at creation, whatever the size.
    float WidthInPixels() const override { return _isShown ? _width : 0; }

    void Load() override {
        const auto context = _context.lock();
        if (!context)
            return;
        // Loading draws nothing. One posted call reports both, so loaded comes before the
        // impression of value 0, and each further Load reports them again.
        context->worker.Post([loaded = _callbacks.loaded, paid = _callbacks.paid] {
            if (loaded)
                loaded();
            if (paid)
                paid(AdValue{});
        });
    }

    void Show() override {
        const auto context = _context.lock();
        // Leaving before _isShown is set keeps the width at 0 for a banner that nothing draws.
        if (_isDestroyed || !context || !context->presenter)
            return;
        _isShown = true;
        context->presenter->ShowBanner(_id, _size, _position, _width);
    }

    void Hide() override {
        if (!_isShown)
            return;
        _isShown = false;
        if (const auto context = _context.lock(); context && context->presenter)
            context->presenter->HideBanner(_id);
    }

    void Destroy() override {
        // The exchange lets an owner call Destroy before the destructor does so again: the second
        // call ends here, and the presenter hears of the removal once.
        if (std::exchange(_isDestroyed, true))
            return;
        _isShown = false;
        if (const auto context = _context.lock(); context && context->presenter)
            context->presenter->RemoveBanner(_id);
    }

private:
    std::weak_ptr<LocalAds::Context> _context;
    int _id;
    BannerSize _size;
    float _width;
    AdPosition _position;
    Callbacks _callbacks;
    bool _isShown = false;
    bool _isDestroyed = false;
};

} // namespace

LocalAds::LocalAds(std::shared_ptr<HouseAdPresenter> presenter) : _context(std::make_shared<Context>()) {
    _context->presenter = std::move(presenter);
}

LocalAds::~LocalAds() = default;

void LocalAds::Initialize(std::function<void()> done) {
    _context->worker.Post(std::move(done));
}

void LocalAds::Load(FullScreenFormat format, const std::string& /*adUnit*/, LoadDone done) {
    if (!_context->presenter) {
        // Nothing could show it, so nothing is offered: the game never waits behind an ad that cannot appear.
        _context->worker.Post([done = std::move(done)] {
            if (done)
                done(nullptr, AdErrorInfo{AdErrorInfo::NoFill, "There is no screen to show house ads on"});
        });
        return;
    }
    auto ad = std::make_shared<LocalFullScreenAd>(_context, format);
    // Mutable, so that the call can move its reference on to `done`. If `done` is empty, the ad is
    // simply freed with the call.
    _context->worker.Post([ad = std::move(ad), done = std::move(done)]() mutable {
        if (done)
            done(std::move(ad), std::nullopt);
    });
}

std::shared_ptr<BannerView> LocalAds::CreateBanner(const std::string& /*adUnit*/, BannerSize size, float width,
                                                   AdPosition position) {
    return std::make_shared<LocalBannerView>(_context, size, width, position);
}

} // namespace Sdk
