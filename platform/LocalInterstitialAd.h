#pragma once

#include <memory>
#include <string>

#include "platform/AdService.h"
#include "platform/LocalAdService.h"

// The stand-in's full-screen house ad. It can be shown once, after it has loaded; it stays open
// until it is closed or its display time of unscaled time has passed.
class LocalInterstitialAd : public InterstitialAd {
public:
    LocalInterstitialAd(std::string unitId, double now);

    AdEvents& events() override { return events_; }
    void load(const AdRequest& request) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    bool isOpen() const { return open_; }
    // Open for at least this many seconds of unscaled time: the close button shows after that.
    bool canClose(double delay) const;
    void close();
    // The player taps the open ad and leaves the game.
    void click();
    const std::string& unitId() const { return unitId_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    int loadCount() const { return loadCount_; }

    // Driven by the service once per frame.
    void advance(double now, const LocalAdService::Settings& settings);
    // Unscaled time of this ad's next event (now while one waits or it is open), infinity if none.
    double dueAt(const LocalAdService::Settings& settings) const;
    bool deliverNext() { return queue_.deliverNext(events_); }
    bool hasEvents() const { return !queue_.empty(); }
    std::weak_ptr<const void> aliveToken() const { return alive_; }

private:
    std::string unitId_;
    double now_;
    AdEvents events_;
    AdRequest lastRequest_;
    int loadCount_ = 0;
    bool loading_ = false;
    double loadStartedAt_ = 0.0;
    bool loaded_ = false;
    bool open_ = false;
    double openedAt_ = 0.0;
    LocalAdService::EventQueue queue_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
