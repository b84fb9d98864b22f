/*
 * Signs the player in and reports achievements and scores, keeping in the preference store
 * whatever could not be delivered. Unlock and SubmitScore report at once while
 * GameManager::mIsGoogleLogin is set and otherwise store the report. A failed answer stores it as
 * well, and a confirmed one clears what it covers. After a sign-in through Option_GoogleLogin,
 * SignedIn sends the stored reports again. Client answers pass through mEvents and take effect
 * when Update drains it.
 */
#include "game/services/GoogleManager.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Settings.hpp"
#include "game/services/PlatformNotice.hpp"

namespace {

std::vector<std::string> PendingKeys() {
    std::vector<std::string> out;
    std::stringstream in(eng::PreferenceStore::Default().GetString(GoogleManager::kPendingKey));
    // Empty pieces are dropped, so "GS_ID_1,,GS_ID_2" yields two keys and an empty text yields
    // none.
    for (std::string key; std::getline(in, key, ',');)
        if (!key.empty()) out.push_back(key);
    return out;
}

void SetPendingKeys(const std::vector<std::string>& keys) {
    std::string joined;
    // Keys are joined without escaping, so none may contain a comma; "GS_ID_1" and "GS_ID_2"
    // become "GS_ID_1,GS_ID_2".
    for (const std::string& k : keys) joined += (joined.empty() ? "" : ",") + k;
    eng::PreferenceStore& store = eng::PreferenceStore::Default();
    if (joined.empty())
        store.DeleteKey(GoogleManager::kPendingKey);
    else
        store.SetString(GoogleManager::kPendingKey, joined);
}

// The client of the running scene, or null with a note in the log that there is none.
GamesServicesClient* Client(const char* operation) {
    GoogleManager* g = GoogleManager::instance();
    if (g && g->mClient) return g->mClient;
    PlatformNotice::NotAvailable(std::string("GoogleManager.") + operation);
    return nullptr;
}

} // namespace

void GoogleManager::ResetStatics() {
    // Only what this run confirmed is dropped; the reports still to be sent live in the preference
    // store and are not touched here.
    sConfirmed.clear();
    sBest = 0;
    Singleton<GoogleManager>::ResetStatics();
}

void GoogleManager::Awake() {
    if (mClient) mClient->Initialize(true);
}

void GoogleManager::Update() {
    mEvents->Drain();
}

std::function<void(bool)> GoogleManager::OnMainLoop(std::function<void(bool)> tThen) {
    // The returned function holds the queue itself and not the manager, so calling it late does
    // not touch the manager. The wrapped callback runs only from this manager's Update, which is
    // why callers can capture a raw self.
    return [events = mEvents, then = std::move(tThen)](bool ok) { events->Post([then, ok] { then(ok); }); };
}

std::string GoogleManager::PlatformId(const std::string& tKey) {
    if (tKey.rfind("GS_ID_", 0) == 0)
        if (const Settings* s = Settings::instance()) {
            // Skips the six characters of the prefix: "GS_ID_33" asks the settings for number 33.
            // Without settings, or with an empty id, the key itself is sent.
            const std::string& id = s->GamesServiceId(std::atoi(tKey.c_str() + 6));
            if (!id.empty()) return id;
        }
    return tKey;
}

// --- sign-in ---

void GoogleManager::GoogleLogin() {
    Option_GoogleLogin(nullptr, nullptr);
}

void GoogleManager::Option_GoogleLogin(std::function<void()> tAction_Success,
                                       std::function<void()> tAction_Fail) {
    GamesServicesClient* client = Client("GoogleLogin");
    GoogleManager* self = instance();
    if (!client || !self) return;
    if (client->IsAuthenticated()) {
        GameManager::mIsGoogleLogin = self->bLogin = true;
        self->SignedIn();
        return;
    }
    client->Authenticate(self->OnMainLoop(
        [self, client, ok = std::move(tAction_Success), fail = std::move(tAction_Fail)](bool success) {
            // Both flags are set before the callbacks and SignedIn, because Unlock and SubmitScore
            // store their reports instead of sending them while mIsGoogleLogin is false.
            GameManager::mIsGoogleLogin = self->bLogin = success;
            if (success) {
                if (ok) ok();
                eng::Log::Info("Success Login == " + client->LocalUserName());
                self->SignedIn();
            } else {
                if (fail) fail();
                eng::Log::Info("Fail Login");
            }
        }));
}

void GoogleManager::Option_GoogleLogout(std::function<void()> tAction_Fail) {
    GamesServicesClient* client = Client("Option_GoogleLogout");
    GoogleManager* self = instance();
    if (!client || !self || !client->IsAuthenticated()) return;
    client->SignOut();
    GameManager::mIsGoogleLogin = self->bLogin = false;
    // Runs after a completed sign-out; without a client or a signed-in player the return above
    // skips it.
    if (tAction_Fail) tAction_Fail();
}

void GoogleManager::LoginCallBack(bool tResult) {
    // Leaves GameManager::mIsGoogleLogin alone, so a failed renewal in ShowScreen does not block
    // the next press from trying again.
    bLogin = tResult;
    eng::Log::Info(tResult ? "---------- Login Call Back In Succese ----------"
                           : "---------- Login Call Back In False ----------");
}

// Nothing earned may be lost to a sign-in that came late: what the profile already earns is
// reported again, then whatever failed or was earned while signed out.
void GoogleManager::SignedIn() {
    GameManager::LoginAcheiveCheck();
    std::vector<std::string> pending = PendingKeys();
    // Keep and Forget rewrite the stored list as reports fail or succeed, so the loop walks a copy
    // read beforehand.
    for (const std::string& key : pending) Active_Achievements(key);
    eng::PreferenceStore& store = eng::PreferenceStore::Default();
    // One report covers both sources: a stored 1200 and a best of 900 send 1200. Zero sends
    // nothing.
    const int64_t score = std::max<int64_t>(store.GetInt(kPendingScoreKey), GameManager::mUser_BestScore);
    if (score > 0) Input_LeaderboardData("GS_ID_33", score);
}

// --- screens ---

// A platform screen asked for while signed in: a lapsed platform sign-in is renewed first, and as
// that ends later, the screen opens only at the next press.
void GoogleManager::ShowScreen(const char* tOperation, void (*tShow)(GamesServicesClient&)) {
    GamesServicesClient* client = Client(tOperation);
    GoogleManager* self = instance();
    if (!client || !self || !GameManager::mIsGoogleLogin) return;
    if (!client->IsAuthenticated())
        client->Authenticate(self->OnMainLoop([self](bool ok) { self->LoginCallBack(ok); }));
    // The renewal's answer arrives at a later Update, so this tests bLogin as it was before that
    // answer. After a failed renewal it is false, and the screen stays closed until a sign-in
    // succeeds.
    if (self->bLogin) tShow(*client);
}

void GoogleManager::Show_Achievements() {
    ShowScreen("Show_Achievements", [](GamesServicesClient& c) { c.ShowAchievementsUI(); });
}

void GoogleManager::Show_Leaderboard() {
    ShowScreen("Show_Leaderboard", [](GamesServicesClient& c) { c.ShowLeaderboardUI(); });
}

void GoogleManager::Show_Leaderboard_ID(const std::string& tKey) {
    if (GamesServicesClient* client = Client("Show_Leaderboard_ID"))
        client->ShowLeaderboardUI(PlatformId(tKey));
}

// --- reports ---

void GoogleManager::Active_Achievements(const std::string& tKey) {
    GamesServicesClient* client = Client("Active_Achievements");
    GoogleManager* self = instance();
    if (!client || !self) {
        Keep(tKey);
        return;
    }
    client->ReportProgress(PlatformId(tKey), 100.0, self->OnMainLoop([tKey](bool ok) {
        if (ok) {
            eng::Log::Info("Active_Achievements success : " + tKey);
            // A key can be reported again at a later sign-in, so it is listed only once.
            if (std::find(sConfirmed.begin(), sConfirmed.end(), tKey) == sConfirmed.end())
                sConfirmed.push_back(tKey);
            Forget(tKey);
        } else {
            eng::Log::Warning("Active_Achievements failed : " + tKey + "; sent again at the next sign-in");
            Keep(tKey);
        }
    }));
}

void GoogleManager::Input_LeaderboardData(const std::string& tKey, int64_t tValue) {
    GamesServicesClient* client = Client("Input_LeaderboardData");
    GoogleManager* self = instance();
    if (!client || !self) {
        KeepScore(tValue);
        return;
    }
    client->ReportScore(tValue, PlatformId(tKey), self->OnMainLoop([tValue](bool ok) {
        if (ok) {
            eng::Log::Info("Input_LeaderboardData success : " + std::to_string(tValue));
            sBest = std::max(sBest, tValue);
            eng::PreferenceStore& store = eng::PreferenceStore::Default();
            // A confirmed 1200 leaves a stored 1500 waiting, since that higher score has not been
            // confirmed; a confirmed 1500 deletes it.
            if (store.GetInt(kPendingScoreKey) <= tValue) store.DeleteKey(kPendingScoreKey);
        } else {
            eng::Log::Warning("Input_LeaderboardData failed : " + std::to_string(tValue) +
                              "; sent again at the next sign-in");
            KeepScore(tValue);
        }
    }));
}

void GoogleManager::Unlock(const std::string& tKey) {
    if (GameManager::mIsGoogleLogin)
        Active_Achievements(tKey);
    else
        Keep(tKey);
}

void GoogleManager::SubmitScore(const std::string& tKey, int64_t tValue) {
    if (GameManager::mIsGoogleLogin)
        Input_LeaderboardData(tKey, tValue);
    else
        KeepScore(tValue);
}

void GoogleManager::Keep(const std::string& tKey) {
    std::vector<std::string> keys = PendingKeys();
    if (std::find(keys.begin(), keys.end(), tKey) != keys.end()) return;
    keys.push_back(tKey);
    SetPendingKeys(keys);
}

void GoogleManager::Forget(const std::string& tKey) {
    std::vector<std::string> keys = PendingKeys();
    const auto end = std::remove(keys.begin(), keys.end(), tKey);
    // std::remove returns the old end when nothing matched; the store is then left untouched.
    if (end == keys.end()) return;
    keys.erase(end, keys.end());
    SetPendingKeys(keys);
}

void GoogleManager::KeepScore(int64_t tValue) {
    eng::PreferenceStore& store = eng::PreferenceStore::Default();
    // The profile's ints are 32 bits; scores of the game are too.
    const int v = static_cast<int>(std::clamp<int64_t>(tValue, 0, INT32_MAX));
    if (v > store.GetInt(kPendingScoreKey)) store.SetInt(kPendingScoreKey, v);
}

bool GoogleManager::IsUnlocked(const std::string& tKey) {
    return std::find(sConfirmed.begin(), sConfirmed.end(), tKey) != sConfirmed.end();
}

int64_t GoogleManager::LeaderboardBest(const std::string&) {
    // The key is ignored: one value holds the highest score confirmed in this run under whatever
    // key, and is 0 before the first.
    return sBest;
}
