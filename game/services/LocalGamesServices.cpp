/*
 * Answers sign-in, achievement and score requests from local records and draws the pages that list
 * them. A request is queued by Later and runs from Update once its delay is over; only then does
 * it check the sign-in and offline settings, write to mStore and call back. The pages open only
 * while signed in. Refresh redraws them from mPage, mPageIndex, mBoard and the store, so code that
 * changes one of these calls it afterwards.
 */
#include "game/services/LocalGamesServices.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/WallClock.hpp"
#include "game/services/ReminderTime.hpp"

namespace {

std::string UnlockedKey(const std::string& id) {
    return "unlocked." + id;
}
std::string BestKey(const std::string& id) {
    return "best." + id;
}

// Inserts commas from the right: 1234567 has 7 digits, so i is 4 and then 1, giving 1,234,567. The
// sign is taken off first, so that it is not counted as a digit.
std::string WithThousands(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + digits : digits;
}

} // namespace

std::optional<LocalGamesServices::SignIn> LocalGamesServices::ParseSignIn(std::string_view tText) {
    if (tText.empty() || tText == "ok") return SignIn::Succeed;
    if (tText == "fail") return SignIn::Fail;
    return std::nullopt;
}

// A store exists from the start and SetStore ignores null, so the other methods use mStore without
// a test.
LocalGamesServices::LocalGamesServices() : mStore(std::make_unique<eng::PreferenceStore>()) {}
LocalGamesServices::~LocalGamesServices() = default;

void LocalGamesServices::SetStore(std::unique_ptr<eng::PreferenceStore> tStore) {
    // Records already in the old store are not carried over, so set the store before anything is
    // reported.
    if (tStore) mStore = std::move(tStore);
}

LocalGamesServices* LocalGamesServices::Current() {
    eng::Scene* scene = eng::Scene::Current();
    return scene ? scene->FindComponent<LocalGamesServices>() : nullptr;
}

std::string LocalGamesServices::Now() const {
    return ReminderTime::LocalText(WallClock::Now());
}

// The delay is fixed when the request is made. The queue belongs to this component, so requests
// still waiting are dropped with it and their captured pointer is not used after that.
void LocalGamesServices::Later(std::function<void()> tRun) {
    mAnswers.push_back({mAnswerSeconds, std::move(tRun)});
}

void LocalGamesServices::Awake() {
    Refresh();
}

bool LocalGamesServices::TakesBackKey() {
    const LocalGamesServices* g = Current();
    // Also true for the rest of the frame in which the key closed a page; otherwise the same key
    // press could act on what lies behind it.
    return g && (g->mPage != Page::None || g->mBackKeyFrame == eng::Time::frameCount);
}

void LocalGamesServices::Update() {
    if (mPage != Page::None && eng::Input::GetBackKeyDown()) {
        mBackKeyFrame = eng::Time::frameCount;
        ClosePage();
    }
    const float dt = eng::Time::unscaledDeltaTime;
    for (Answer& a : mAnswers) a.left -= dt;
    // An answer may ask for more; those wait for a later frame.
    std::vector<Answer> due;
    // Splits off the answers whose time is up and keeps both groups in the order they were asked.
    // With a delay of 0.3 and frames of 0.25 seconds, an answer has 0.05 left after the first
    // frame and runs in the second.
    auto split =
        std::stable_partition(mAnswers.begin(), mAnswers.end(), [](const Answer& a) { return a.left > 0; });
    std::move(split, mAnswers.end(), std::back_inserter(due));
    // Due answers leave the queue before any of them runs, because a callback may call Later and
    // push_back could move the queue's elements.
    mAnswers.erase(split, mAnswers.end());
    for (Answer& a : due) a.run();
}

void LocalGamesServices::Initialize(bool tDebugLog) {
    mDebugLog = tDebugLog;
    if (mDebugLog) eng::Log::Info("LocalGamesServices: ready");
}

void LocalGamesServices::Authenticate(std::function<void(bool)> tDone) {
    Later([this, done = std::move(tDone)] {
        // mSignIn is read when the answer runs, so a change made during the delay still counts.
        mAuthenticated = mSignIn == SignIn::Succeed;
        if (mDebugLog)
            eng::Log::Info(std::string("LocalGamesServices: sign-in ") + (mAuthenticated ? "ok" : "refused"));
        if (done) done(mAuthenticated);
    });
}

void LocalGamesServices::SignOut() {
    mAuthenticated = false;
    // The pages need a signed-in player, so an open one is closed too.
    ClosePage();
}

void LocalGamesServices::ReportProgress(const std::string& tAchievementId, double tPercent,
                                        std::function<void(bool)> tDone) {
    Later([this, id = tAchievementId, tPercent, done = std::move(tDone)] {
        const bool known = std::any_of(mAchievements.begin(), mAchievements.end(),
                                       [&](const Definition& d) { return d.id == id; });
        // Checked when the answer runs: a report made while signed in is refused if the player has
        // signed out by then.
        const bool ok = mAuthenticated && !mOffline && known;
        // Partial progress such as 50 is answered with true but not stored. An achievement that is
        // already unlocked is left alone, which keeps its first date.
        if (ok && tPercent >= 100.0 && !IsUnlocked(id)) {
            mStore->SetInt(UnlockedKey(id), 1);
            mStore->SetString("unlocked_at." + id, Now());
            mStore->Save();
            Refresh();
        }
        if (mDebugLog && !known) eng::Log::Warning("LocalGamesServices: no achievement " + id);
        if (done) done(ok);
    });
}

void LocalGamesServices::ReportScore(int64_t tValue, const std::string& tLeaderboardId,
                                     std::function<void(bool)> tDone) {
    Later([this, tValue, board = tLeaderboardId, done = std::move(tDone)] {
        const bool ok = mAuthenticated && !mOffline && !board.empty();
        // A leaderboard keeps each player's best.
        if (ok && (!Best(board) || *Best(board) < tValue)) {
            // Reached only by a first or a strictly higher score. With 500 stored, another 500
            // changes nothing and keeps its date, while 600 replaces both. The number is kept as
            // text, which Best parses back.
            mStore->SetString(BestKey(board), std::to_string(tValue));
            mStore->SetString("best_at." + board, Now());
            mStore->Save();
            Refresh();
        }
        if (done) done(ok);
    });
}

bool LocalGamesServices::IsUnlocked(const std::string& tAchievementId) const {
    return mStore->GetInt(UnlockedKey(tAchievementId)) == 1;
}

std::optional<int64_t> LocalGamesServices::Best(const std::string& tLeaderboardId) const {
    const std::string text = mStore->GetString(BestKey(tLeaderboardId));
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number: "12x" counts as no score, not as 12.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// --- the pages ---

void LocalGamesServices::ShowAchievementsUI() {
    if (!mAuthenticated) return;
    mPage = Page::Achievements;
    mPageIndex = 0;
    Refresh();
}

void LocalGamesServices::ShowLeaderboardUI(const std::string& tLeaderboardId) {
    if (!mAuthenticated) return;
    mPage = Page::Leaderboard;
    mPageIndex = 0;
    mBoard = tLeaderboardId;
    Refresh();
}

void LocalGamesServices::TurnPage(int tStep) {
    // Rounds up: 17 achievements at 8 rows give (17 + 7) / 8 = 3 pages, so the index stays within
    // 0 to 2. An empty list still counts as one page, as clamp needs an upper bound that is not
    // below the lower.
    const int pages =
        std::max<int>(1, (static_cast<int>(mAchievements.size()) + kRowsPerPage - 1) / kRowsPerPage);
    mPageIndex = std::clamp(mPageIndex + tStep, 0, pages - 1);
    Refresh();
}

void LocalGamesServices::ClosePage() {
    mPage = Page::None;
    Refresh();
}

void LocalGamesServices::Refresh() {
    PageParts& p = mPages;
    // Without a cover no page can be shown, so the other parts are left untouched.
    if (!p.cover) return;
    p.cover->SetActive(mPage != Page::None);
    if (mPage == Page::None) return;
    const bool ko = GameManager::mIsKorean;
    if (p.closeText) p.closeText->SetText(ko ? "닫기" : "CLOSE");
    // For a row that is off, only the root is hidden; its old texts stay in place until the row is
    // used again.
    auto setRow = [](Row& r, bool on, bool lit, const std::string& title, const std::string& detail) {
        if (r.root) r.root->SetActive(on);
        if (!on) return;
        if (r.mark) r.mark->color = lit ? eng::Color::Rgba8(255, 205, 70) : eng::Color::Rgba8(70, 84, 110);
        if (r.title) r.title->SetText(title);
        if (r.detail) r.detail->SetText(detail);
    };
    // Hidden first for both pages; the leaderboard branch below turns it on again.
    setRow(p.board, false, false, {}, {});
    if (mPage == Page::Achievements) {
        const int total = static_cast<int>(mAchievements.size());
        const int unlocked =
            static_cast<int>(std::count_if(mAchievements.begin(), mAchievements.end(),
                                           [this](const Definition& d) { return IsUnlocked(d.id); }));
        const int pages = std::max(1, (total + kRowsPerPage - 1) / kRowsPerPage);
        if (p.heading) p.heading->SetText(ko ? "업적" : "Achievements");
        if (p.summary)
            p.summary->SetText(std::to_string(unlocked) + " / " + std::to_string(total) +
                               (ko ? " 달성" : " unlocked"));
        for (int i = 0; i < kRowsPerPage; ++i) {
            // Row 3 of page index 1 is entry 11. Rows past the end of the list are hidden, or the
            // last page would keep entries of the page before.
            const int n = mPageIndex * kRowsPerPage + i;
            if (n >= total) {
                setRow(p.rows[i], false, false, {}, {});
                continue;
            }
            const Definition& d = mAchievements[static_cast<size_t>(n)];
            const bool lit = IsUnlocked(d.id);
            // A definition without a table entry shows its id as the title and no description.
            const std::string title = d.entry ? AchievementTable::Title(*d.entry, ko) : d.id;
            std::string detail = d.entry ? AchievementTable::Description(*d.entry, ko) : std::string();
            setRow(p.rows[i], true, lit, title, detail);
        }
        if (p.page) p.page->SetText(std::to_string(mPageIndex + 1) + " / " + std::to_string(pages));
        if (p.prev) p.prev->SetActive(mPageIndex > 0);
        if (p.next) p.next->SetActive(mPageIndex + 1 < pages);
        return;
    }
    // The leaderboard: this platform knows one player, the one signed in on this machine.
    const std::optional<int64_t> best = Best(mBoard);
    if (p.heading) p.heading->SetText(ko ? "최고 점수" : "Best score");
    if (p.summary) p.summary->SetText(ko ? "이 기기의 순위표" : "Leaderboard of this device");
    // Clears the achievement rows, which may still be on from the other page.
    for (int i = 0; i < kRowsPerPage; ++i) setRow(p.rows[i], false, false, {}, {});
    if (best)
        setRow(p.board, true, true, "1.  " + mPlayerName + "   " + WithThousands(*best),
               (ko ? "기록 " : "Set ") + mStore->GetString("best_at." + mBoard));
    else
        setRow(p.board, true, false, ko ? "아직 점수가 없습니다" : "No score yet",
               ko ? "전투를 마치면 최고 점수가 올라옵니다" : "Finish a battle to post your best");
    if (p.page) p.page->SetText("");
    if (p.prev) p.prev->SetActive(false);
    if (p.next) p.next->SetActive(false);
}
