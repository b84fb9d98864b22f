/*
 * Simulates adverts with one table of slots. A handle given to the game holds just a slot index,
 * and its calls become RequestLoad and ShowSlot, which move the slot from Idle to Loading and from
 * Loaded to Shown. Update runs the load delays and the countdown and fires the load and reward
 * callbacks; Finish puts the slot back to Idle and reports the close. mShowing describes the
 * single advert on screen, so a second show is refused meanwhile. RefreshPanel copies this state
 * into the scene's widgets.
 */
#include "game/services/LocalAdNetwork.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/GameManager.hpp"

// --- the handles the adapters hold; each forwards to its slot while the network lives ---

class LocalAdNetwork::Banner : public AdBanner {
public:
    Banner(LocalAdNetwork& n, int id) : mNet(&n), mId(id) {}
    ~Banner() override {
        if (Slot* s = slot()) {
            // From here SlotOf returns null for this id and NewSlot may give the slot to another
            // advert.
            s->released = true;
            s->visible = false;
        }
        if (LocalAdNetwork* n = mNet.Get()) n->RefreshPanel();
    }
    void Load() override {
        if (LocalAdNetwork* n = mNet.Get()) n->RequestLoad(mId);
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }

private:
    Slot* slot() const { return mNet ? mNet->SlotOf(mId) : nullptr; }
    // Records only the wish. A banner shown before its load ends appears once the slot is Loaded,
    // as bannerVisible asks for both.
    void SetVisible(bool on) {
        if (Slot* s = slot()) s->visible = on;
        if (LocalAdNetwork* n = mNet.Get()) n->RefreshPanel();
    }
    // The game owns this handle and may keep it longer than the network, so mNet is tested before
    // each use.
    eng::Ref<LocalAdNetwork> mNet;
    int mId;
};

class LocalAdNetwork::Interstitial : public AdInterstitial {
public:
    Interstitial(LocalAdNetwork& n, int id) : mNet(&n), mId(id) {
        // Lets Finish reach onClosed. The destructor has to clear it again, or Finish would follow
        // a dangling pointer.
        if (Slot* s = slot()) s->interstitial = this;
    }
    ~Interstitial() override {
        if (Slot* s = slot()) {
            s->released = true;
            s->interstitial = nullptr;
        }
    }
    void Load() override {
        if (LocalAdNetwork* n = mNet.Get()) n->RequestLoad(mId);
    }
    bool IsLoaded() const override { return mNet && mNet->IsLoadedSlot(mId); }
    void Show() override {
        if (LocalAdNetwork* n = mNet.Get()) n->ShowSlot(mId);
    }

private:
    Slot* slot() const { return mNet ? mNet->SlotOf(mId) : nullptr; }
    eng::Ref<LocalAdNetwork> mNet;
    int mId;
};

class LocalAdNetwork::Reward : public AdRewardVideo {
public:
    Reward(LocalAdNetwork& n, int id) : mNet(n), mId(id) {}
    void Load(const std::string& tAdUnitId) override {
        if (Slot* s = mNet.SlotOf(mId)) s->name = tAdUnitId;
        mNet.RequestLoad(mId);
    }
    bool IsLoaded() const override { return mNet.IsLoadedSlot(mId); }
    void Show() override { mNet.ShowSlot(mId); }

private:
    LocalAdNetwork& mNet; // owned by it
    int mId;
};

class LocalAdNetwork::Placement : public VideoAdContent {
public:
    Placement(LocalAdNetwork& n, int id) : mNet(n), mId(id) {}
    bool IsShowable() const override { return mNet.IsLoadedSlot(mId); }
    void Show(std::function<void(ShowResult)> tOnFinish) override {
        // An unloaded placement answers Failed before Show returns; one that starts answers from
        // Finish, when the player closes it.
        if (!IsShowable()) {
            if (tOnFinish) tOnFinish(ShowResult::Failed);
            return;
        }
        mNet.ShowSlot(mId, std::move(tOnFinish));
    }

private:
    LocalAdNetwork& mNet;
    int mId;
};

// --- the network ---

std::optional<LocalAdNetwork::Fill> LocalAdNetwork::ParseFill(std::string_view tText) {
    if (tText.empty() || tText == "fill") return Fill::Fill;
    if (tText == "nofill") return Fill::NoFill;
    if (tText == "fail") return Fill::Fail;
    return std::nullopt;
}

LocalAdNetwork* LocalAdNetwork::Current() {
    eng::Scene* scene = eng::Scene::Current();
    return scene ? scene->FindComponent<LocalAdNetwork>() : nullptr;
}

LocalAdNetwork::LocalAdNetwork() {
    // The table is still empty, so the reward video gets slot 0. Reward does not release it, so it
    // stays taken as long as the network lives.
    const int id = NewSlot(Kind::RewardVideo, "");
    mReward = std::make_unique<Reward>(*this, id);
    mSlots[id].reward = mReward.get();
    mSlots[id].earns = true;
}

// Defined here because deleting the unique_ptr members needs the complete Reward and Placement
// types.
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Awake() {
    RefreshPanel();
}

// Returns an index, not a pointer, as push_back can move the slots in memory.
int LocalAdNetwork::NewSlot(Kind tKind, std::string tName) {
    Slot fresh;
    fresh.kind = tKind;
    fresh.name = std::move(tName);
    // Takes the first released slot, except one still on screen, which Finish and RefreshPanel
    // read through mShowing. With slots 0 to 2 and only slot 1 released, the new advert gets 1; if
    // slot 1 is still showing, it gets 3.
    for (size_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].released && mShowing.slot != static_cast<int>(i)) {
            mSlots[i] = std::move(fresh);
            return static_cast<int>(i);
        }
    mSlots.push_back(std::move(fresh));
    return static_cast<int>(mSlots.size() - 1);
}

// Null for an index out of range or a released slot. The pointer is good only until NewSlot
// changes the table, so look it up again after that.
LocalAdNetwork::Slot* LocalAdNetwork::SlotOf(int tId) {
    if (tId < 0 || tId >= static_cast<int>(mSlots.size()) || mSlots[tId].released) return nullptr;
    return &mSlots[tId];
}

bool LocalAdNetwork::IsLoadedSlot(int tId) const {
    return tId >= 0 && tId < static_cast<int>(mSlots.size()) && !mSlots[tId].released &&
           mSlots[tId].state == State::Loaded;
}

void LocalAdNetwork::Initialize(const std::string& tAppId) {
    eng::Log::Info("LocalAdNetwork: started for " + tAppId);
}

std::unique_ptr<AdBanner> LocalAdNetwork::CreateBanner(const std::string& tAdUnitId, AdSize, AdPosition) {
    return std::make_unique<Banner>(*this, NewSlot(Kind::Banner, tAdUnitId));
}

std::unique_ptr<AdInterstitial> LocalAdNetwork::CreateInterstitial(const std::string& tAdUnitId) {
    return std::make_unique<Interstitial>(*this, NewSlot(Kind::Interstitial, tAdUnitId));
}

AdRewardVideo& LocalAdNetwork::RewardVideo() {
    return *mReward;
}

void LocalAdNetwork::Initialize(const std::string& tGameId, bool tTestMode) {
    eng::Log::Info("LocalAdNetwork: video placements started for " + tGameId +
                   (tTestMode ? " (test mode)" : ""));
    for (const char* name : {"rewardedVideo", "fullbannerad"}) {
        const int id = NewSlot(Kind::Placement, name);
        // An earning placement gets the reward countdown and may be skipped; the other one has to
        // run out before it can be closed.
        mSlots[id].earns = std::string_view(name) == "rewardedVideo";
        mPlacements.emplace_back(name, std::make_unique<Placement>(*this, id));
        // Loading begins here because Placement has no Load of its own.
        RequestLoad(id);
    }
}

bool LocalAdNetwork::IsReady(const std::string& tPlacementId) const {
    for (const auto& [name, content] : mPlacements)
        if (name == tPlacementId) return content->IsShowable();
    return false;
}

VideoAdContent* LocalAdNetwork::GetPlacementContent(const std::string& tPlacementId) {
    for (const auto& [name, content] : mPlacements)
        if (name == tPlacementId) return content.get();
    return nullptr;
}

void LocalAdNetwork::RequestLoad(int tId) {
    Slot* s = SlotOf(tId);
    // Only an Idle slot starts a load, so a repeated request neither restarts a running delay nor
    // drops a loaded advert.
    if (!s || s->state == State::Loading || s->state == State::Loaded || s->state == State::Shown) return;
    s->state = State::Loading;
    s->loadLeft = mLoadSeconds;
}

void LocalAdNetwork::ShowSlot(int tId, std::function<void(VideoAdContent::ShowResult)> tOnFinish) {
    Slot* s = SlotOf(tId);
    if (!s || s->state != State::Loaded) {
        eng::Log::Warning("LocalAdNetwork: show asked for an advert that is not loaded");
        if (tOnFinish) tOnFinish(VideoAdContent::ShowResult::Failed);
        return;
    }
    // Tested before the state changes, so the refused advert stays Loaded and can be shown later.
    if (isShowing()) {
        eng::Log::Warning("LocalAdNetwork: an advert is already on screen");
        if (tOnFinish) tOnFinish(VideoAdContent::ShowResult::Failed);
        return;
    }
    s->state = State::Shown;
    s->onFinish = std::move(tOnFinish);
    // The countdown length is fixed here; a later change of the seconds settings affects only the
    // next showing.
    mShowing = {tId, 0, s->earns ? mRewardSeconds : mInterstitialSeconds, false};
    RefreshPanel();
}

bool LocalAdNetwork::canClose() const {
    if (!isShowing()) return false;
    const Slot& s = mSlots[mShowing.slot];
    // A reward video may be left at any time, giving up its reward; other adverts after their countdown.
    return s.earns || mShowing.elapsed >= mShowing.length;
}

void LocalAdNetwork::PressClose() {
    if (canClose()) Finish();
}

// Ends the showing: the slot is spent, and its owner hears how it ended. The answer goes out
// last, as its receiver may ask for new adverts at once.
void LocalAdNetwork::Finish() {
    const int id = mShowing.slot;
    // Must be read before mShowing is cleared. Skipped can come only from earning slots, since
    // canClose holds the others until their countdown ends.
    const bool watched = mShowing.elapsed >= mShowing.length;
    // Cleared ahead of the callbacks, so a receiver that shows another loaded advert is not
    // refused.
    mShowing = {};
    Slot& s = mSlots[id];
    s.state = State::Idle;
    auto onFinish = std::move(s.onFinish);
    s.onFinish = nullptr;
    // Copied out of the handle, because onFinish may destroy the handle or add slots; s must not
    // be used after it.
    std::function<void()> onClosed;
    if (s.interstitial) onClosed = s.interstitial->onClosed;
    if (s.reward) onClosed = s.reward->onClosed;
    // The second network keeps its placements stocked by itself.
    if (s.kind == Kind::Placement) RequestLoad(id);
    RefreshPanel();
    if (onFinish)
        onFinish(watched ? VideoAdContent::ShowResult::Finished : VideoAdContent::ShowResult::Skipped);
    if (onClosed) onClosed();
}

bool LocalAdNetwork::bannerVisible() const {
    for (const Slot& s : mSlots)
        if (s.kind == Kind::Banner && !s.released && s.visible && s.state == State::Loaded) return true;
    return false;
}

bool LocalAdNetwork::TakesBackKey() {
    const LocalAdNetwork* n = Current();
    // The frame test covers the moment just after the key closed the advert: isShowing is already
    // false, yet other code in that frame can still see the same key press.
    return n && (n->isShowing() || n->mBackKeyFrame == eng::Time::frameCount);
}

void LocalAdNetwork::Update() {
    if (isShowing() && eng::Input::GetBackKeyDown()) {
        // Stamped before PressClose, so the callbacks sent by Finish already find the key taken.
        mBackKeyFrame = eng::Time::frameCount;
        PressClose();
    }
    const float dt = eng::Time::unscaledDeltaTime;
    bool changed = false;
    // Goes by index and fetches the slot anew each round, because onLoaded may create adverts and
    // move the table.
    for (size_t i = 0; i < mSlots.size(); ++i) {
        Slot& s = mSlots[i];
        if (s.released || s.state != State::Loading) continue;
        s.loadLeft -= dt;
        if (s.loadLeft > 0) continue;
        // mFill is read when the delay ends, so it can change while a request waits. An unfilled
        // slot returns to Idle, from where a new request can start.
        if (mFill != Fill::Fill) {
            s.state = State::Idle;
            eng::Log::Info(
                "LocalAdNetwork: " + std::string(mFill == Fill::NoFill ? "no fill" : "request failed") +
                " for " + (s.name.empty() ? std::string("an advert") : s.name));
            continue;
        }
        s.state = State::Loaded;
        changed = true;
        if (s.reward && s.reward->onLoaded) s.reward->onLoaded();
    }
    if (isShowing()) {
        Slot& s = mSlots[mShowing.slot];
        mShowing.elapsed += dt;
        // The advert stays up after its countdown until it is closed; the rewarded flag keeps
        // later frames from paying again.
        if (s.earns && !mShowing.rewarded && mShowing.elapsed >= mShowing.length) {
            mShowing.rewarded = true;
            if (s.reward && s.reward->onRewarded) s.reward->onRewarded(1.0);
        }
        changed = true;
    }
    if (changed) RefreshPanel();
}

void LocalAdNetwork::RefreshPanel() {
    // The network's own words, in the device's language.
    const bool ko = GameManager::mIsKorean;
    if (mPanel.banner) mPanel.banner->SetActive(bannerVisible());
    if (mPanel.bannerLine) mPanel.bannerLine->SetText(ko ? "336 x 280 배너 광고" : "336 x 280 banner");
    if (!mPanel.cover) return;
    mPanel.cover->SetActive(isShowing());
    if (!isShowing()) return;
    const Slot& s = mSlots[mShowing.slot];
    const float left = std::max(0.0f, mShowing.length - mShowing.elapsed);
    // Rounded up: 2.1 seconds left reads 3, and the count stays at 1 until the time has run out.
    const int seconds = static_cast<int>(std::ceil(left));
    if (mPanel.line) mPanel.line->SetText(ko ? "여기에서 광고가 재생됩니다" : "An advert would play here");
    if (mPanel.title)
        mPanel.title->SetText(s.earns ? (ko ? "보상형 광고" : "Reward video")
                                      : (ko ? "광고" : "Advertisement"));
    if (mPanel.countdown) {
        const std::string n = std::to_string(seconds);
        if (left > 0)
            mPanel.countdown->SetText(s.earns ? (ko ? n + "초 후 보상" : "Reward in " + n)
                                              : (ko ? n + "초 후 닫기" : "Close in " + n));
        else
            mPanel.countdown->SetText(s.earns ? (ko ? "보상 획득" : "Reward earned") : "");
    }
    // With a length of 5 and 2 seconds elapsed, left is 3 and the bar is filled to 0.4. A zero
    // length counts as full, which avoids dividing by it.
    if (mPanel.progress)
        mPanel.progress->fillAmount = mShowing.length > 0 ? 1.0f - left / mShowing.length : 1.0f;
    if (mPanel.close) mPanel.close->SetActive(canClose());
    if (mPanel.closeText)
        mPanel.closeText->SetText(s.earns && left > 0 ? (ko ? "건너뛰기" : "SKIP") : (ko ? "닫기" : "CLOSE"));
}
