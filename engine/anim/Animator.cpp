#include "engine/anim/Animator.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace eng {

AnimatorTransition& AnimatorTransition::WhenBool(std::string_view parameter, bool value) {
    const int p = mOwner->FindParameter(parameter, Animator::ParameterType::Bool);
    if (p < 0) {
        mOwner->ReportMissing("bool parameter", parameter);
        mBroken = true;
    } else {
        mConditions.push_back({p, value});
    }
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string_view parameter) {
    const int p = mOwner->FindParameter(parameter, Animator::ParameterType::Trigger);
    if (p < 0) {
        mOwner->ReportMissing("trigger", parameter);
        mBroken = true;
    } else {
        mConditions.push_back({p, true});
    }
    return *this;
}

AnimatorTransition& AnimatorTransition::HasExitTime(bool exitTime) {
    mExitTime = exitTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool toSelf) {
    mToSelf = toSelf;
    return *this;
}

void Animator::AddBool(std::string name, bool initial) {
    mParameters.push_back({std::move(name), ParameterType::Bool, false});
    Put(static_cast<int>(mParameters.size()) - 1, initial);
}

void Animator::AddTrigger(std::string name) {
    mParameters.push_back({std::move(name), ParameterType::Trigger, false});
}

int Animator::AddState(std::string name, AnimationClip clip, float speed) {
    mStates.push_back({std::move(name), std::move(clip), speed});
    const int index = static_cast<int>(mStates.size()) - 1;
    if (mCurrent < 0 && index == mDefault) Enter(index);
    return index;
}

void Animator::SetDefaultState(int state) {
    if (state >= 0 && state < static_cast<int>(mStates.size())) mDefault = state;
}

AnimatorTransition& Animator::AddTransition(int from, int to) {
    MarkDirty();
    mTransitions.push_back(AnimatorTransition(*this, from, to));
    AnimatorTransition& t = mTransitions.back();
    const int n = static_cast<int>(mStates.size());
    if (from < 0 || from >= n || to < 0 || to >= n) {
        ReportMissing("state for a transition", std::to_string(from) + " -> " + std::to_string(to));
        t.mBroken = true;
    }
    return t;
}

AnimatorTransition& Animator::AddAnyStateTransition(int to) {
    AnimatorTransition& t = AddTransition(0, to);
    t.mFrom = kAnyState;
    return t;
}

int Animator::FindParameter(std::string_view name, ParameterType type) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].type == type && mParameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].name == stateName) return static_cast<int>(i);
    return -1;
}

void Animator::ReportMissing(std::string_view what, std::string_view name) const {
    if (mReported) return;
    mReported = true;
    Log::Warning("Animator on " + sceneObject().name() + ": no " + std::string(what) + " \"" +
                 std::string(name) + "\"");
}

void Animator::SetBool(std::string_view name, bool value) {
    const int p = FindParameter(name, ParameterType::Bool);
    if (p < 0) return ReportMissing("bool parameter", name);
    if (mParameters[p].value != value) MarkDirty();
    Put(p, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int p = FindParameter(name, ParameterType::Bool);
    if (p < 0) {
        ReportMissing("bool parameter", name);
        return false;
    }
    return mParameters[p].value;
}

void Animator::SetTrigger(std::string_view name) {
    const int p = FindParameter(name, ParameterType::Trigger);
    if (p < 0) return ReportMissing("trigger", name);
    Put(p, true);
    MarkDirty();
}

void Animator::ResetTrigger(std::string_view name) {
    const int p = FindParameter(name, ParameterType::Trigger);
    if (p < 0) return ReportMissing("trigger", name);
    Put(p, false);
}

bool Animator::GetTrigger(std::string_view name) const {
    const int p = FindParameter(name, ParameterType::Trigger);
    return p >= 0 && mParameters[p].value;
}

bool Animator::Play(std::string_view stateName) {
    const int s = FindState(stateName);
    if (s < 0) {
        ReportMissing("state", stateName);
        return false;
    }
    Enter(s);
    return true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return mCurrent >= 0 ? mStates[mCurrent].name : none;
}

void Animator::Enter(int state) {
    mCurrent = state;
    mPlayback.Start(&mStates[state].clip);
    MarkDirty();
}

bool Animator::Ready(const AnimatorTransition& t) const {
    if (t.mBroken) return false;
    if (t.mFrom != kAnyState && t.mFrom != mCurrent) return false;
    if (t.mFrom == kAnyState && t.mTo == mCurrent && !t.mToSelf) return false;
    if (t.mExitTime && mPlayback.elapsed() < mStates[mCurrent].clip.length) return false;
    for (const auto& c : t.mConditions)
        if (mParameters[c.parameter].value != c.value) return false;
    return true;
}

void Animator::Step(float seconds) {
    if (mStates.empty()) return;
    if (mCurrent < 0) Enter(mDefault);
    // A finished clip with no parameter changed since the last look can change nothing: most
    // animators of a battle (every idle target) rest here.
    if (!mDirty && mPlayback.finished()) return;
    // Whether a transition is ready changes only with the state, a parameter, or the clip's first
    // pass ending (exit time), and each of those marks the animator: a clip that plays on with
    // nothing marked (an aircraft flying) need not look at its transitions again.
    if (mDirty) {
        mDirty = false;
        // Transitions from any state come first, as they interrupt whatever plays (a destruction).
        const AnimatorTransition* fired = nullptr;
        for (int pass = 0; pass < 2 && !fired; ++pass)
            for (const AnimatorTransition& t : mTransitions)
                if ((t.mFrom == kAnyState) == (pass == 0) && Ready(t)) {
                    fired = &t;
                    break;
                }
        if (fired) {
            for (const auto& c : fired->mConditions)
                if (mParameters[c.parameter].type == ParameterType::Trigger) Put(c.parameter, false);
            Enter(fired->mTo);
        }
    }
    const bool wasFinished = mPlayback.finished();
    const bool wasShort = mPlayback.elapsed() < mStates[mCurrent].clip.length;
    const int state = mCurrent;
    mPlayback.Advance(seconds * mStates[mCurrent].speed);
    // The end of a clip, or of a looping clip's first pass, can make an exit-time transition
    // ready: look once more next step. (An event that changed the state has marked it already.)
    if (state == mCurrent && ((mPlayback.finished() && !wasFinished) ||
                              (wasShort && !(mPlayback.elapsed() < mStates[mCurrent].clip.length))))
        MarkDirty();
}

void Animator::OnEnable() {
    if (!mStates.empty()) Enter(mDefault);
}

void Animator::Update() {
    Step(updateMode == AnimationUpdateMode::Unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    // At rest until a parameter, the state or the building changes (MarkDirty wakes it).
    if (!mDirty && (mStates.empty() || mPlayback.finished())) SleepUpdate();
}

} // namespace eng
