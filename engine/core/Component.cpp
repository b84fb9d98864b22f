#include "engine/core/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

Component::~Component() {
    RoutineScheduler::Instance().StopAllOf(*this);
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
    if (!mObject->activeInHierarchy() || mObject->scene().loading()) return;
    if (enabled)
        mObject->ActivateComponent(*this);
    else
        mObject->DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!mObject->activeInHierarchy() || mDestroying) {
        Log::Warning("StartRoutine refused: object '" + mObject->name() + "' is inactive");
        return {};
    }
    return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Instance().Stop(handle);
}
void Component::StopAllRoutines() {
    RoutineScheduler::Instance().StopAllOf(*this);
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::Instance().IsRunning(*this);
}

} // namespace eng
