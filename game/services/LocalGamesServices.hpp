// Our own games-services platform, standing in for the real one on machines without it: sign-in
// that succeeds or fails by setting, achievements and the best-score leaderboard kept in a file in
// the profile folder, and full-screen pages that list them. Answers come a moment later from this
// component's frame step, as a platform's would.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/aircraft/ObjectBase.hpp"
#include "game/services/AchievementTable.hpp"
#include "game/services/GamesServicesClient.hpp"

namespace eng {
class PreferenceStore;
class TextLabel;
class Image;
} // namespace eng

class LocalGamesServices : public ObjectBase, public GamesServicesClient {
public:
    enum class SignIn { Succeed, Fail };
    // "ok" (empty) or "fail".
    static std::optional<SignIn> ParseSignIn(std::string_view tText);

    SignIn mSignIn = SignIn::Succeed;
    float mAnswerSeconds = 0.3f;
    // Reports are refused as by a network that is down (sign-in still works).
    bool mOffline = false;
    std::string mPlayerName = "Local Player";

    // The pages, built by the scene; any part may be missing.
    static constexpr int kRowsPerPage = 8;
    struct Row {
        eng::SceneObject* root = nullptr;
        eng::Image* mark = nullptr; // lit when unlocked
        eng::TextLabel* title = nullptr;
        eng::TextLabel* detail = nullptr;
    };
    struct PageParts {
        eng::SceneObject* cover = nullptr;
        eng::TextLabel* heading = nullptr;
        eng::TextLabel* summary = nullptr;
        std::array<Row, kRowsPerPage> rows{};
        Row board; // the leaderboard's entry
        eng::SceneObject* prev = nullptr;
        eng::SceneObject* next = nullptr;
        eng::TextLabel* page = nullptr;
        eng::TextLabel* closeText = nullptr;
    };
    PageParts mPages;

    // The platform's own list of what exists: the ids it was set up with, in the order its pages
    // show them, each with the game's entry that names it.
    struct Definition {
        std::string id;
        const AchievementTable::Entry* entry = nullptr;
    };
    std::vector<Definition> mAchievements;

    LocalGamesServices();
    ~LocalGamesServices() override;
    // Where the platform's records live; memory-only until given one.
    void SetStore(std::unique_ptr<eng::PreferenceStore> tStore);

    void Initialize(bool tDebugLog) override;
    bool IsAuthenticated() const override { return mAuthenticated; }
    void Authenticate(std::function<void(bool)> tDone) override;
    void SignOut() override;
    std::string LocalUserName() const override { return mAuthenticated ? mPlayerName : std::string(); }
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& tLeaderboardId = {}) override;
    void ReportProgress(const std::string& tAchievementId, double tPercent,
                        std::function<void(bool)> tDone) override;
    void ReportScore(int64_t tValue, const std::string& tLeaderboardId,
                     std::function<void(bool)> tDone) override;

    void Awake() override;
    void Update() override;

    // What the platform holds, by platform id.
    bool IsUnlocked(const std::string& tAchievementId) const;
    std::optional<int64_t> Best(const std::string& tLeaderboardId) const;

    enum class Page { None, Achievements, Leaderboard };
    Page page() const { return mPage; }
    int pageIndex() const { return mPageIndex; }
    void TurnPage(int tStep);
    void ClosePage();
    static LocalGamesServices* Current();
    // The pages cover the screen like an advert: the back key is theirs while one shows.
    static bool TakesBackKey();

private:
    struct Answer {
        float left;
        std::function<void()> run;
    };
    void Later(std::function<void()> tRun);
    void Refresh();
    std::string Now() const;

    std::unique_ptr<eng::PreferenceStore> mStore;
    std::vector<Answer> mAnswers;
    bool mAuthenticated = false;
    bool mDebugLog = false;
    Page mPage = Page::None;
    int mPageIndex = 0;
    std::string mBoard;
    int64_t mBackKeyFrame = -1; // the frame whose back key closed a page
};
