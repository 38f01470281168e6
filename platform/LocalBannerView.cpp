/*
 * Plays a banner's life by the clock: load notes the start, advance ends the load after the delay,
 * and both advance and click only queue events for deliverNext.
 */
#include "platform/LocalBannerView.h"

#include <limits>

#include "platform/Time.h"

using Kind = LocalAdService::EventQueue::Kind;

LocalBannerView::LocalBannerView(std::string unitId, AdService::BannerSize size, AdService::BannerPosition position,
                                 double now)
    : unitId_(std::move(unitId)), size_(size), position_(position), now_(now) {}

void LocalBannerView::load(const AdRequest& request) {
    lastRequest_ = request;
    ++loadCount_;
    loading_ = true;
    // Loading again before the delay is over restarts it, and the two loads end in one event.
    loadStartedAt_ = now_;
}

void LocalBannerView::click() {
    if (!isShowing()) return;
    queue_.push(Kind::Opening);
    queue_.push(Kind::LeavingApplication);
    queue_.push(Kind::Closed);
}

double LocalBannerView::dueAt(const LocalAdService::Settings& settings) const {
    if (!queue_.empty()) return now_;
    return loading_ ? loadStartedAt_ + settings.loadDelay : std::numeric_limits<double>::infinity();
}

void LocalBannerView::advance(double now, const LocalAdService::Settings& settings) {
    now_ = now;
    // A load begun at 2.0 with a delay of 0.5 ends at 2.5, or within the tolerance before it.
    if (!loading_ || now_ + Time::kWaitTolerance < loadStartedAt_ + settings.loadDelay) return;
    loading_ = false;
    if (settings.failBanner) {
        // loaded_ keeps its value, so a banner loaded earlier goes on showing.
        queue_.push(Kind::FailedToLoad, settings.failMessage);
    } else {
        loaded_ = true;
        queue_.push(Kind::Loaded);
    }
}
