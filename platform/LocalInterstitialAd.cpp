/*
 * Plays out an ad's life against a clock the caller supplies. Calls such as show and close change
 * flags and queue events, advance moves the clock and ends a load or an open ad that has run its
 * time, and queued events wait for deliverNext. Start times are taken from now_, which stands
 * still between calls to advance.
 */
#include "platform/LocalInterstitialAd.h"

#include <limits>

#include "platform/Time.h"

using Kind = LocalAdService::EventQueue::Kind;

LocalInterstitialAd::LocalInterstitialAd(std::string unitId, double now) : unitId_(std::move(unitId)), now_(now) {}

void LocalInterstitialAd::load(const AdRequest& request) {
    lastRequest_ = request;
    ++loadCount_;
    loading_ = true;
    loaded_ = false;
    loadStartedAt_ = now_;
}

void LocalInterstitialAd::show() {
    if (!loaded_ || open_) return;
    // Used once: it cannot be shown again after it closes.
    loaded_ = false;
    open_ = true;
    openedAt_ = now_;
    queue_.push(Kind::Opening);
}

bool LocalInterstitialAd::canClose(double delay) const {
    return open_ && now_ + Time::kWaitTolerance >= openedAt_ + delay;
}

void LocalInterstitialAd::close() {
    if (!open_) return;
    open_ = false;
    queue_.push(Kind::Closed);
}

void LocalInterstitialAd::click() {
    if (open_) queue_.push(Kind::LeavingApplication);
}

double LocalInterstitialAd::dueAt(const LocalAdService::Settings& settings) const {
    if (!queue_.empty() || open_) return now_;
    return loading_ ? loadStartedAt_ + settings.loadDelay : std::numeric_limits<double>::infinity();
}

void LocalInterstitialAd::advance(double now, const LocalAdService::Settings& settings) {
    now_ = now;
    // With openedAt_ 10 and displayTime 5, the first advance to reach 15 closes the ad; a
    // displayTime of zero leaves that to close(). This comes before the load check, so Closed is
    // queued ahead of Loaded when both fall due together.
    if (open_ && settings.displayTime > 0.0 && now_ + Time::kWaitTolerance >= openedAt_ + settings.displayTime) close();
    if (!loading_ || now_ + Time::kWaitTolerance < loadStartedAt_ + settings.loadDelay) return;
    loading_ = false;
    if (settings.failInterstitial) {
        queue_.push(Kind::FailedToLoad, settings.failMessage);
    } else {
        loaded_ = true;
        queue_.push(Kind::Loaded);
    }
}
