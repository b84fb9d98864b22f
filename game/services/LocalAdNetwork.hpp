// Our own advert network, standing in for both real ones on machines without them: requests
// load after a short delay (or find no fill, or fail, by setting), and a shown advert covers the
// screen with a countdown and a close button until the player closes it. A reward video earns its
// reward when its countdown ends; closed earlier, it earns nothing. Every answer goes out through
// the callbacks of the object it concerns, from this component's frame step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/aircraft/ObjectBase.hpp"
#include "game/services/AdNetworkClient.hpp"
#include "game/services/VideoAdClient.hpp"

namespace eng {
class Button;
class Image;
class TextLabel;
} // namespace eng

class LocalAdNetwork : public ObjectBase, public AdNetworkClient, public VideoAdClient {
public:
    enum class Fill { Fill, NoFill, Fail };
    // "fill", "nofill", "fail"; empty means fill.
    static std::optional<Fill> ParseFill(std::string_view tText);

    Fill mFill = Fill::Fill;
    float mLoadSeconds = 1.0f;         // from a request to its answer
    float mRewardSeconds = 5.0f;       // a reward video's countdown to its reward
    float mInterstitialSeconds = 3.0f; // before an interstitial may be closed

    // What is on screen while an advert shows; built by the scene, any part may be missing.
    struct PanelParts {
        eng::SceneObject* cover = nullptr; // the full-screen advert
        eng::TextLabel* title = nullptr;   // what kind of advert
        eng::TextLabel* line = nullptr;    // what the creative says
        eng::TextLabel* countdown = nullptr;
        eng::Image* progress = nullptr; // horizontal fill of the countdown
        eng::SceneObject* close = nullptr;
        eng::TextLabel* closeText = nullptr;
        eng::SceneObject* banner = nullptr; // the half-screen banner
        eng::TextLabel* bannerLine = nullptr;
    };
    PanelParts mPanel;

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    // --- first network ---
    void Initialize(const std::string& tAppId) override;
    std::unique_ptr<AdBanner> CreateBanner(const std::string& tAdUnitId, AdSize tSize,
                                           AdPosition tPosition) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& tAdUnitId) override;
    AdRewardVideo& RewardVideo() override;
    // --- second network ---
    void Initialize(const std::string& tGameId, bool tTestMode) override;
    bool IsReady(const std::string& tPlacementId) const override;
    VideoAdContent* GetPlacementContent(const std::string& tPlacementId) override;

    void Awake() override;
    void Update() override;

    // The close button (and the back key while an advert covers the screen).
    void PressClose();
    bool isShowing() const { return mShowing.slot >= 0; }
    // Whether the shown advert may be closed now.
    bool canClose() const;
    bool bannerVisible() const;
    // The one network of the running scene, if any.
    static LocalAdNetwork* Current();
    // While an advert covers the screen the back key is the advert's (it closes it when it may).
    static bool TakesBackKey();

private:
    enum class Kind { Banner, Interstitial, RewardVideo, Placement };
    enum class State { Idle, Loading, Loaded, Shown };
    struct Slot {
        Kind kind = Kind::Banner;
        State state = State::Idle;
        float loadLeft = 0;
        bool visible = false;  // banners: asked to show
        bool released = false; // its handle is gone; the slot may be reused
        bool earns = false;    // a showing to the end earns a reward
        std::string name;      // ad unit or placement, for the log
        // Who hears the answers: the handle that owns the slot.
        AdInterstitial* interstitial = nullptr;
        AdRewardVideo* reward = nullptr;
        std::function<void(VideoAdContent::ShowResult)> onFinish; // second network, per showing
    };
    struct Showing {
        int slot = -1;
        float elapsed = 0;
        float length = 0;
        bool rewarded = false; // the reward has been reported for this showing
    };
    class Banner;
    class Interstitial;
    class Reward;
    class Placement;

    int NewSlot(Kind tKind, std::string tName);
    Slot* SlotOf(int tId);
    void RequestLoad(int tId);
    bool IsLoadedSlot(int tId) const;
    void ShowSlot(int tId, std::function<void(VideoAdContent::ShowResult)> tOnFinish = {});
    void Finish();
    void RefreshPanel();

    std::vector<Slot> mSlots;
    Showing mShowing;
    int64_t mBackKeyFrame = -1; // the frame whose back key closed an advert
    std::unique_ptr<Reward> mReward;
    std::vector<std::pair<std::string, std::unique_ptr<Placement>>> mPlacements;
};
