#pragma once

#include <memory>
#include <string>

#include "platform/AdService.h"
#include "platform/LocalAdService.h"

// The stand-in's banner: a house ad strip. It shows once it is both loaded and asked to show.
class LocalBannerView : public BannerView {
public:
    LocalBannerView(std::string unitId, AdService::BannerSize size, AdService::BannerPosition position, double now);

    AdEvents& events() override { return events_; }
    void load(const AdRequest& request) override;
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }

    bool isShowing() const { return shown_ && loaded_; }
    bool isLoaded() const { return loaded_; }
    const std::string& unitId() const { return unitId_; }
    AdService::BannerSize size() const { return size_; }
    AdService::BannerPosition position() const { return position_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    int loadCount() const { return loadCount_; }
    // The player taps the house ad: it opens, takes the player out of the game and comes back.
    void click();

    // Driven by the service once per frame.
    void advance(double now, const LocalAdService::Settings& settings);
    // Unscaled time of this ad's next event (now while one waits or it is open), infinity if none.
    double dueAt(const LocalAdService::Settings& settings) const;
    bool deliverNext() { return queue_.deliverNext(events_); }
    bool hasEvents() const { return !queue_.empty(); }
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    std::string unitId_;
    AdService::BannerSize size_;
    AdService::BannerPosition position_;
    double now_;
    AdEvents events_;
    AdRequest lastRequest_;
    int loadCount_ = 0;
    bool loading_ = false;
    double loadStartedAt_ = 0.0;
    bool loaded_ = false;
    bool shown_ = false;
    LocalAdService::EventQueue queue_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
