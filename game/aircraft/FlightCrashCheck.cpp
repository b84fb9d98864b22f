/*
 * Sorts each contact of the aircraft by tag and passes it on. In a crash both sides take the
 * other's body damage, even when the first blow destroys its target.
 */
#include "game/aircraft/FlightCrashCheck.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/field/ScoreObjectControl.hpp"

void FlightCrashCheck::OnTriggerEnter2D(eng::Collider2D& tCol) {
    FlightObjectControl* a = mFlight;
    if (!a || a->mIsDestroy || a->mIsAntiCrashDamage) return;
    eng::SceneObject& o = tCol.sceneObject();
    if (o.CompareTag("ScoreObject")) {
        auto* t = o.GetComponentInParent<ScoreObjectControl>();
        if (!t) return;
        a->mCrashScoreObjectControl = t;
        t->HitCrashDamage(a->mBodyDamage, *a, {});
        a->HitCrashDamage(t->mBodyDamage, *t, {});
    } else if (o.CompareTag("Flight")) {
        auto* b = o.GetComponentInParent<FlightObjectControl>();
        if (!b || b == a) return;
        a->mCrashFlightObjectControl = b;
        // The other aircraft is hit first. If both die, its HP is already 0 when a dies, so
        // DeathStep gives it no score, while a was still alive and could be paid.
        b->HitCrashDamage(a->mBodyDamage, *a, {});
        a->HitCrashDamage(b->mBodyDamage, *b, {});
    } else if (o.CompareTag("Coin")) {
        if (auto* c = o.GetComponentInParent<CoinObjectControl>()) c->Get_Coin(a->mAllyNum);
    } else if (o.CompareTag("Wall")) {
        a->ContactWall();
    } else if (o.CompareTag("UserArea")) {
        a->TracingUser();
    }
}
