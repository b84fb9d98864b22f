/*
 * Finds clips by name and hands the chosen one to a single play head, which keeps a pointer into
 * the clip list. Play wakes Update, which advances the head and sleeps again once nothing plays.
 * Disabling stops playback; enabling restarts the default clip, if set.
 */
#include "engine/anim/AnimationPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace eng {

AnimationClip& AnimationPlayer::AddClip(std::string name, AnimationClip clip) {
    const int existing = Find(name);
    if (existing >= 0) {
        // Without this the head would carry its old time and event index into the new clip.
        if (existing == mPlaying) Stop();
        mClips[existing].clip = std::move(clip);
        return mClips[existing].clip;
    }
    mClips.push_back({std::move(name), std::move(clip)});
    return mClips.back().clip;
}

int AnimationPlayer::Find(std::string_view name) const {
    for (size_t i = 0; i < mClips.size(); ++i)
        if (mClips[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimationPlayer::Play(std::string_view name) {
    const int c = Find(name);
    if (c < 0) {
        Log::Warning("AnimationPlayer on " + sceneObject().name() + ": no clip \"" + std::string(name) +
                     "\"");
        return false;
    }
    // Set before Start, which poses the clip at once: a pose function asking playingClip already
    // gets the new name.
    mPlaying = c;
    mPlayback.Start(&mClips[c].clip);
    WakeUpdate();
    return true;
}

void AnimationPlayer::Stop() {
    mPlaying = -1;
    mPlayback.Clear();
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return IsPlaying() && mClips[mPlaying].name == name;
}

const std::string& AnimationPlayer::playingClip() const {
    static const std::string none;
    // A finished clip keeps its index but gives the empty name.
    return IsPlaying() ? mClips[mPlaying].name : none;
}

void AnimationPlayer::Step(float seconds) {
    if (IsPlaying()) mPlayback.Advance(seconds);
}

void AnimationPlayer::OnEnable() {
    if (!mDefault.empty() && HasClip(mDefault)) Play(mDefault);
}

void AnimationPlayer::OnDisable() {
    Stop();
}

void AnimationPlayer::Update() {
    Step(updateMode == AnimationUpdateMode::Unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    // Nothing to play until Play wakes it (a coin between pick-ups, a window at rest).
    if (!IsPlaying()) SleepUpdate();
}

} // namespace eng
