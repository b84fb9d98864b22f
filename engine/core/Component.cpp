/*
 * Links a component to its object and scene: it switches the component on and off, moves it out of
 * and back into the update walk, and passes its routines to the scene's scheduler. The destructor
 * alone checks for a missing object; the other calls that reach the scene need the component to be
 * attached.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

Component::~Component() {
    if (mObject) EndRoutines();
    if (mObject) mObject->scene().UnregisterComponent(*this);
}

Transform& Component::transform() const {
    return mObject->transform();
}
Scene& Component::scene() const {
    return mObject->scene();
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && mObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // While the object is inactive or the scene is loading, only the flag changes.
    if (!mObject->activeInHierarchy() || mObject->scene().loading()) return;
    if (enabled)
        mObject->ActivateComponent(*this);
    else
        mObject->DeactivateComponent(*this);
}

void Component::SleepUpdate() {
    if (mUpdateAsleep) return;
    mUpdateAsleep = true;
    mObject->scene().UpdateSteps(*this);
}

void Component::WakeUpdateNow() {
    mUpdateAsleep = false;
    mObject->scene().UpdateSteps(*this);
}

bool Component::RefusesRoutines() const {
    // The component's own enabled flag is not asked: a disabled component on an active object may
    // still start routines.
    if (mObject->activeInHierarchy() && !mDestroying) return false;
    Log::Warning("StartRoutine refused: object '" + mObject->name() + "' is inactive");
    return true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (RefusesRoutines()) return {};
    return scene().routines().Start(*this, std::move(routine));
}

RoutineHandle Component::StartEveryFrame(FrameTick tick) {
    if (RefusesRoutines()) return {};
    return scene().routines().StartEveryFrame(*this, tick);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    scene().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    scene().routines().StopAllOf(*this, RoutineScheduler::EndedBy::Code);
}
void Component::EndRoutines() {
    // A zero head means no routines, so the scheduler is left alone.
    if (mRoutineHead) scene().routines().StopAllOf(*this, RoutineScheduler::EndedBy::Engine);
}

} // namespace eng
