/*
 * Asks the player for a review, sends them to the store page and swaps in the thanks when they
 * return. Two GameManager values steer it: mThisTimeReviewPop stops a second request in the same
 * run, and mReviewClear, saved when the player agrees, ends the requests.
 */
#include "game/ui/UIWindowReview.hpp"

#include "engine/ui/TextLabel.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/core/Settings.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/PlatformShell.hpp"

namespace {
void Show(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Write(eng::TextLabel* label, size_t dialog) {
    // An index past the end of the loaded dialog leaves the label's text as it was.
    if (label && dialog < LanguageScript::mDialog.size()) label->SetText(LanguageScript::mDialog[dialog]);
}
} // namespace

bool UIWindowReview::ShouldAsk() {
    return GameManager::mReviewClear == 0 && GameManager::mUser_TotalKill >= kKillsBeforeAsking &&
           GameManager::mThisTimeReviewPop == 0;
}

void UIWindowReview::OnBeforeOpen() {
    Write(mReviewText_0, 1);
    Write(mReviewText_1, 2);
    Show(mReview_Window_0, true);
    Show(mReview_Window_1, false);
    // Set on showing, not on answering, so ShouldAsk refuses from now on even if the player
    // cancels.
    GameManager::mThisTimeReviewPop = 1;
}

void UIWindowReview::Btn_GoToReview() {
    AnalyticsManager::CustomEvent("review", "ok", 0);
    // Set and saved before the link opens: the game may be ended while the store is in front, and
    // OnApplicationPause needs the value 1 to show the thanks.
    GameManager::mReviewClear = 1;
    GameManager::SaveData_UserReview();
    const Settings* s = Settings::instance();
    PlatformShell::OpenLink(s ? s->GameStoreLink : std::string());
}

void UIWindowReview::Cancle_Review() {
    AnalyticsManager::CustomEvent("review", "cancle", 0);
    Close();
}

// Resuming without having pressed the review button leaves mReviewClear at 0, and the request
// stays up.
void UIWindowReview::OnApplicationPause(bool tPaused) {
    // Back from the store page: the request has been answered, so the thanks take its place.
    if (tPaused || !sceneObject().activeInHierarchy() || GameManager::mReviewClear != 1) return;
    Show(mReview_Window_0, false);
    Show(mReview_Window_1, true);
}
