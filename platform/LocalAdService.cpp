/*
 * Creates the local ads and drives them from pump without owning them. Each ad is listed as a raw
 * pointer beside a weak token that expires with the ad, and the pointer is used only after a sweep
 * or a check of that token. A pump sets the time, advances the ads so that they queue their
 * events, and then delivers those events from snapshots of the lists. The queries read the same
 * lists between pumps.
 */
#include "platform/LocalAdService.h"

#include <algorithm>
#include <limits>

#include "platform/LocalBannerView.h"
#include "platform/LocalInterstitialAd.h"

LocalAdService::LocalAdService() = default;
LocalAdService::LocalAdService(Settings settings) : settings_(std::move(settings)) {}

bool LocalAdService::EventQueue::deliverNext(const AdEvents& events) {
    if (pending_.empty()) return false;
    // Moved out and popped before a handler runs, so the message lives on the stack even if the
    // handler destroys this queue.
    auto [kind, message] = std::move(pending_.front());
    pending_.pop_front();
    // Copies of the handlers: the call may destroy the object that holds the originals.
    switch (kind) {
    case Kind::Loaded:
        if (auto handler = events.loaded) handler();
        break;
    case Kind::FailedToLoad:
        if (auto handler = events.failedToLoad) handler(message);
        break;
    case Kind::Opening:
        if (auto handler = events.opening) handler();
        break;
    case Kind::Closed:
        if (auto handler = events.closed) handler();
        break;
    case Kind::LeavingApplication:
        if (auto handler = events.leavingApplication) handler();
        break;
    }
    // True even when no handler was set: the event is used up, and the caller's loop goes on to
    // the next.
    return true;
}

std::unique_ptr<BannerView> LocalAdService::createBanner(const std::string& unitId, BannerSize size,
                                                         BannerPosition position) {
    // The ad starts with the time of the last pump, so a load begun before the next pump counts
    // its delay from there.
    auto banner = std::make_unique<LocalBannerView>(unitId, size, position, now_);
    // The caller owns the ad and may destroy it at will; the token is how the service finds out.
    banners_.push_back({banner->aliveToken(), banner.get()});
    ++bannersCreated_;
    return banner;
}

std::unique_ptr<InterstitialAd> LocalAdService::createInterstitial(const std::string& unitId) {
    auto ad = std::make_unique<LocalInterstitialAd>(unitId, now_);
    interstitials_.push_back({ad->aliveToken(), ad.get()});
    ++interstitialsCreated_;
    return ad;
}

void LocalAdService::pump(double unscaledTime) {
    now_ = unscaledTime;
    // After this sweep the listed ads are all alive, so the two loops below use the pointers
    // unchecked.
    forgetDead();
    // Advancing only queues events: it calls no handler, so the lists stand still meanwhile.
    bool waiting = false;
    for (const auto& e : banners_) {
        e.ad->advance(now_, settings_);
        waiting = waiting || e.ad->hasEvents();
    }
    for (const auto& e : interstitials_) {
        e.ad->advance(now_, settings_);
        waiting = waiting || e.ad->hasEvents();
    }
    if (!waiting) return;
    // Snapshots: handlers create and destroy ads while we deliver. Ads made now wait for the
    // next pump. The copies reuse their storage from the last frame.
    auto banners = std::move(bannerSnapshot_);
    // Being locals, the lists in use stay untouched even if a handler calls pump again.
    auto interstitials = std::move(interstitialSnapshot_);
    banners.assign(banners_.begin(), banners_.end());
    interstitials.assign(interstitials_.begin(), interstitials_.end());
    // The token is tested before each delivery, because a handler may destroy this ad or one
    // further on. Events that a handler adds to the ad being served go out in the same loop.
    for (const auto& e : banners)
        while (!e.alive.expired() && e.ad->deliverNext()) {}
    for (const auto& e : interstitials)
        while (!e.alive.expired() && e.ad->deliverNext()) {}
    // Cleared before they are handed back, so no pointer to an ad stays in the snapshots between
    // pumps.
    banners.clear();
    interstitials.clear();
    bannerSnapshot_ = std::move(banners);
    interstitialSnapshot_ = std::move(interstitials);
    forgetDead();
}

double LocalAdService::secondsUntilDue() const {
    // Stays infinite when no ad expects anything. An ad due at 10.5 with now_ at 10.2 gives 0.3
    // seconds; one that is overdue gives 0.
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : banners_)
        if (!e.alive.expired()) due = std::min(due, e.ad->dueAt(settings_));
    for (const auto& e : interstitials_)
        if (!e.alive.expired()) due = std::min(due, e.ad->dueAt(settings_));
    return std::max(0.0, due - now_);
}

void LocalAdService::forgetDead() {
    std::erase_if(banners_, [](const auto& e) { return e.alive.expired(); });
    std::erase_if(interstitials_, [](const auto& e) { return e.alive.expired(); });
}

void LocalAdService::closeInterstitial() {
    for (const auto& e : interstitials_)
        if (!e.alive.expired()) e.ad->close();
}

bool LocalAdService::isBannerShowing() const {
    return std::any_of(banners_.begin(), banners_.end(),
                       [](const auto& e) { return !e.alive.expired() && e.ad->isShowing(); });
}

bool LocalAdService::isInterstitialShowing() const {
    return std::any_of(interstitials_.begin(), interstitials_.end(),
                       [](const auto& e) { return !e.alive.expired() && e.ad->isOpen(); });
}

bool LocalAdService::interstitialCanClose() const {
    // Written so that a delay that is not a number counts as the longest.
    const double closeButtonDelay = settings_.closeButtonDelay <= kLongestCloseButtonDelay
                                        ? std::max(0.0, settings_.closeButtonDelay)
                                        : kLongestCloseButtonDelay;
    // The delay is now between 0 and 5 seconds: a setting of 8 became 5, and -1 became 0.
    return std::any_of(interstitials_.begin(), interstitials_.end(), [closeButtonDelay](const auto& e) {
        return !e.alive.expired() && e.ad->canClose(closeButtonDelay);
    });
}

LocalBannerView* LocalAdService::banner() const {
    // New ads are appended, so the search runs from the back; ads destroyed since the last sweep
    // are still listed and are skipped.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (!it->alive.expired()) return it->ad;
    return nullptr;
}

LocalInterstitialAd* LocalAdService::interstitial() const {
    for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it)
        if (!it->alive.expired()) return it->ad;
    return nullptr;
}
