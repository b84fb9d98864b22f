// What the game asks of its first advert network: a banner, interstitials and the network's one
// reward-video object. A network may answer on any thread; GoogleAdManager takes every answer to
// the main loop before it touches a window.
#pragma once

#include <functional>
#include <memory>
#include <string>

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 0, height = 0;
};

class AdBanner {
public:
    virtual ~AdBanner() = default; // destroying the handle takes the banner off the screen for good
    virtual void Load() = 0;       // with an empty request; a shown banner appears once loaded
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    std::function<void()> onClosed;
};

class AdRewardVideo {
public:
    virtual ~AdRewardVideo() = default;
    virtual void Load(const std::string& tAdUnitId) = 0; // with an empty request
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    std::function<void()> onLoaded;
    std::function<void()> onClosed;
    // The viewer earned the reward; the network's amount is passed along, the game ignores it.
    std::function<void(double amount)> onRewarded;
};

class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;
    virtual void Initialize(const std::string& tAppId) = 0;
    virtual std::unique_ptr<AdBanner> CreateBanner(const std::string& tAdUnitId, AdSize tSize,
                                                   AdPosition tPosition) = 0;
    virtual std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& tAdUnitId) = 0;
    virtual AdRewardVideo& RewardVideo() = 0;
};
