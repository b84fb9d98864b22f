// The platform's toast as the game shows it on the desktop: a short line in a dark pill near the
// bottom of the screen, over everything, for two seconds; toasts that come while one shows wait
// their turn, as a phone's do.
#pragma once

#include <deque>
#include <string>

#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class CanvasGroup;
class TextLabel;
} // namespace eng

class LocalToast : public ObjectBase {
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr size_t kMaxWaiting = 8;

    eng::SceneObject* mPill = nullptr;
    eng::CanvasGroup* mGroup = nullptr;
    eng::TextLabel* mText = nullptr;

    void Show(const std::string& tText);
    void Awake() override;
    void Update() override;

    bool showing() const { return mShowing; }
    const std::string& current() const { return mCurrent; }

private:
    void Next();
    std::deque<std::string> mWaiting;
    std::string mCurrent;
    float mTime = 0;
    bool mShowing = false;
};
