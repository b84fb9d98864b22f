// A small state machine built in code by the template that owns it: bool and trigger parameters,
// states that each play a clip, and transitions between states on those parameters. A trigger
// stays set until a transition uses it (or ResetTrigger), so a trigger set once fires once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPlayback.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class Animator;

class AnimatorTransition {
public:
    // The conditions all hold together. A parameter the animator lacks is reported once and makes
    // the transition never fire.
    AnimatorTransition& WhenBool(std::string_view parameter, bool value);
    AnimatorTransition& WhenTrigger(std::string_view parameter);
    // Waits until the state's clip has played once through (a looping clip: its first pass).
    AnimatorTransition& HasExitTime(bool exitTime = true);
    // A transition from any state leaves the target state alone unless this is set.
    AnimatorTransition& CanTransitionToSelf(bool toSelf = true);

private:
    friend class Animator;
    struct Condition {
        int parameter;
        bool value;
    };
    AnimatorTransition(Animator& owner, int from, int to) : mOwner(&owner), mFrom(from), mTo(to) {}

    Animator* mOwner;
    int mFrom; // kAnyState for a transition from any state
    int mTo;
    std::vector<Condition> mConditions;
    bool mExitTime = false;
    bool mToSelf = false;
    bool mBroken = false;
};

class Animator : public Component {
public:
    static constexpr int kAnyState = -1;

    // --- building (by the template) ---
    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);
    // The first state added is the default one, entered whenever the animator is enabled.
    int AddState(std::string name, AnimationClip clip, float speed = 1);
    void SetDefaultState(int state);
    AnimatorTransition& AddTransition(int from, int to);
    AnimatorTransition& AddAnyStateTransition(int to);
    AnimationUpdateMode updateMode = AnimationUpdateMode::Scaled;

    // --- parameters (by the game) ---
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A bool parameter's place (-1 when there is none), for a clip that reads it every frame
    // without looking its name up each time; BoolAt(-1) is false.
    int FindBool(std::string_view name) const { return FindParameter(name, ParameterType::Bool); }
    bool BoolAt(int parameter) const {
        if (parameter >= 0 && parameter < kBits) return (mBits >> parameter) & 1;
        return parameter >= kBits && parameter < static_cast<int>(mParameters.size()) &&
               mParameters[parameter].value;
    }
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const; // set and not yet consumed

    // Jumps straight to a state, its clip from the start; false when there is no such state.
    bool Play(std::string_view stateName);

    int currentState() const { return mCurrent; }
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    int FindState(std::string_view stateName) const;
    float stateTime() const { return mPlayback.time(); }
    bool stateFinished() const { return mPlayback.finished(); }

    // One step of `seconds`: first the transition whose conditions hold (one per step), then the
    // current state's clip moves on. Update calls it with the engine clock.
    void Step(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    friend class AnimatorTransition;
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type;
        bool value;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        float speed;
    };

    int FindParameter(std::string_view name, ParameterType type) const;
    void ReportMissing(std::string_view what, std::string_view name) const;
    bool Ready(const AnimatorTransition& t) const;
    void Enter(int state);
    void MarkDirty() {
        mDirty = true;
        WakeUpdate();
    }
    // Every write of a parameter's value goes through here, so that the bits stay its copy.
    void Put(int parameter, bool value) {
        mParameters[parameter].value = value;
        if (parameter < kBits) {
            const uint64_t bit = uint64_t{1} << parameter;
            mBits = value ? mBits | bit : mBits & ~bit;
        }
    }

    std::vector<Parameter> mParameters;
    std::deque<State> mStates;                   // stable: a playing clip is never moved
    std::deque<AnimatorTransition> mTransitions; // stable: a builder reference stays valid
    ClipPlayback mPlayback;
    int mCurrent = -1;
    int mDefault = 0;
    bool mDirty = true; // a parameter or the state changed since transitions were last checked
    // The first parameters' values again, in the animator itself: a clip that reads one every frame
    // finds it here instead of in the parameter list, a heap block of its own.
    static constexpr int kBits = 64;
    uint64_t mBits = 0;
    mutable bool mReported = false; // one log line for missing names, not one per frame
};

} // namespace eng
