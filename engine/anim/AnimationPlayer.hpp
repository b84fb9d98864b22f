// Plays one of its named clips at a time ("Open", "Close"); a window waits on IsPlaying to learn
// when its closing clip is over. A default clip, when set, plays whenever the player is enabled.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPlayback.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class AnimationPlayer : public Component {
public:
    // A clip added under a name already taken replaces it.
    AnimationClip& AddClip(std::string name, AnimationClip clip);
    bool HasClip(std::string_view name) const { return Find(name) >= 0; }
    // Played on enable; an empty name plays nothing on enable.
    void SetDefaultClip(std::string_view name) { mDefault = std::string(name); }
    const std::string& defaultClip() const { return mDefault; }
    AnimationUpdateMode updateMode = AnimationUpdateMode::Scaled;

    // Starts the clip from its beginning, even when it is the one playing; false when there is none.
    bool Play(std::string_view name);
    bool Play() { return Play(mDefault); }
    // Stops where it is; the pose stays and no further event fires.
    void Stop();
    // A clip that does not loop stops playing once it reaches its end, before its end events run.
    // (The play head marks itself finished before it fires the end events.)
    bool IsPlaying() const { return mPlaying >= 0 && !mPlayback.finished(); }
    bool IsPlaying(std::string_view name) const;
    const std::string& playingClip() const;
    float time() const { return mPlayback.time(); }

    void Step(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Named {
        std::string name;
        AnimationClip clip;
    };
    int Find(std::string_view name) const;

    std::deque<Named> mClips; // stable: a playing clip is never moved
    std::string mDefault;
    ClipPlayback mPlayback;
    int mPlaying = -1;
};

} // namespace eng
