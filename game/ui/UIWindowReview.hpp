// The review request over the result: shown once per launch to a player with 15 kills or more who
// has not been to the store page yet; after a visit there it thanks them on its second panel.
#pragma once

#include "game/ui/UIWindowManager.hpp"

namespace eng {
class TextLabel;
}

class UIWindowReview : public UIWindowOf<UIWindowReview> {
public:
    static constexpr const char* kTypeName = "UIWindowReview";
    static constexpr int kKillsBeforeAsking = 15;

    eng::SceneObject* mReview_Window_0 = nullptr;
    eng::TextLabel* mReviewText_0 = nullptr;
    eng::SceneObject* mReview_Window_1 = nullptr;
    eng::TextLabel* mReviewText_1 = nullptr;

    // Whether the result should bring the request up now.
    static bool ShouldAsk();

    void OnBeforeOpen() override;
    void OnApplicationPause(bool tPaused) override;
    void Btn_GoToReview();
    void Cancle_Review();
};
