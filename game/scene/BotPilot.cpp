/*
 * Turns the nearest living aircraft in GameManager::mUserList into arrow-key presses, afresh on
 * each call: the four keys go up first, so an early return leaves none held.
 */
#include "game/scene/BotPilot.hpp"

#include "engine/input/Input.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"

void BotPilot::SteerAtNearestEnemy(const Flight_User* player) {
    using eng::Input;
    using eng::Key;
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down}) Input::KeyUp(k);
    if (!player || player->mIsDestroy) return;
    const FlightObjectControl* nearest = nullptr;
    float best = 1e30f;
    for (const auto& ref : GameManager::mUserList) {
        const FlightObjectControl* f = ref.Get();
        if (!f || f == player || f->mIsDestroy) continue;
        const float d = (f->BodyPosition() - player->BodyPosition()).SqrLength();
        if (d < best) best = d, nearest = f;
    }
    if (!nearest) return;
    const eng::Vec3 to = nearest->BodyPosition() - player->BodyPosition();
    // One unit of slack on each axis: an enemy at offset (0.5, 7) presses Up alone.
    if (to.x < -1) Input::KeyDown(Key::Left);
    if (to.x > 1) Input::KeyDown(Key::Right);
    if (to.y > 1) Input::KeyDown(Key::Up);
    if (to.y < -1) Input::KeyDown(Key::Down);
}
