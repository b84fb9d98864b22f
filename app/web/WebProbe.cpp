/*
 * Exports plain C functions that let the page's script read live state out of the running program.
 * Attach stores pointers to the loop, the audio device and the renderer's statistics; the rest
 * comes from the game's own statics and singletons at the moment of the call. The state and
 * rectangle probes write into a buffer the caller provides, while the nickname probe hands over a
 * new allocation. Nothing here changes the game.
 */
#include "app/web/WebProbe.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/common/AppLoop.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/RenderDevice.hpp"
#include "engine/platform/web/WebAudioDevice.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/input/JoystickController.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

// All three are borrowed and stay null until Attach runs; until then their slots in the state
// probe read 0.
const AppLoop* gLoop = nullptr;
const eng::WebAudioDevice* gAudio = nullptr;
const eng::RenderStats* gStats = nullptr;

// Passes null through, so a failed lookup can be handed in unchecked.
const eng::RectTransform* RectOf(const eng::SceneObject* o) {
    return o ? o->GetComponent<eng::RectTransform>() : nullptr;
}

// A control by the name the test knows it by.
const eng::RectTransform* Control(const std::string& name) {
    CachedManager* cm = CachedManager::instance();
    if (name == "start" || name == "nickname") {
        UIWindowMain* hangar = UIWindowMain::instance();
        // The hangar's controls count only while its window is open.
        if (!hangar || !hangar->IsOpen()) return nullptr;
        return RectOf(hangar->sceneObject().Find(name == "start" ? "Start" : "NickName"));
    }
    if (name == "skill") return cm && cm->mSkillBtn_Img ? RectOf(&cm->mSkillBtn_Img->sceneObject()) : nullptr;
    if (name == "joystick")
        return cm && cm->mJoystickController ? RectOf(&cm->mJoystickController->sceneObject()) : nullptr;
    // An unknown name ends as a 0 from vantor_probe_rect, like a control that is absent.
    return nullptr;
}

} // namespace

extern "C" {

// Numbers of the game's state, in a fixed order the page's probe reads.
EMSCRIPTEN_KEEPALIVE void vantor_probe_state(double* out) {
    // The player may be missing; heading and alive flag then read 0.
    const Flight_User* player = GameManager::mPlayerData.Get();
    const CachedManager* cm = CachedManager::instance();
    const JoystickController* joy = cm ? cm->mJoystickController : nullptr;
    // The caller's buffer must hold 18 doubles. The index is the contract with the page, so new
    // figures belong at the end.
    out[0] = GameSceneManager::mCurrentSceneType;
    out[1] = gLoop && gLoop->paused() ? 1 : 0;
    out[2] = gLoop ? static_cast<double>(gLoop->frames()) : 0;
    out[3] = GameManager::mUser_Coin;
    out[4] = GameManager::mIsInGamePlaying ? 1 : 0;
    out[5] = GameManager::mActor_UseSpecialCount;
    out[6] = joy && joy->isPressed ? 1 : 0;
    out[7] = player ? player->Heading().x : 0;
    out[8] = player ? player->Heading().y : 0;
    out[9] = player && !player->mIsDestroy ? 1 : 0;
    out[10] = eng::Input::screenWidth();
    out[11] = eng::Input::screenHeight();
    out[12] = UIWindowResult::instance() && UIWindowResult::instance()->IsOpen() ? 1 : 0;
    out[13] = gAudio && gAudio->running() ? 1 : 0;
    out[14] = gAudio ? static_cast<double>(gAudio->pulledFrames()) : 0;
    out[15] = eng::AudioMixer::Default().attached() ? 1 : 0;
    out[16] = gStats ? gStats->drawCalls : 0;
    out[17] = gStats ? gStats->triangles : 0;
}

// The player's nickname as a malloc'd UTF-8 string (the page frees it).
EMSCRIPTEN_KEEPALIVE char* vantor_probe_nickname() {
    const std::string& n = GameManager::mUser_NickName;
    // The extra byte carries the terminating zero, so an empty nickname still yields a valid
    // string.
    char* p = static_cast<char*>(std::malloc(n.size() + 1));
    std::memcpy(p, n.c_str(), n.size() + 1);
    return p;
}

// The control's rectangle in canvas pixels from the top-left (x, y, width, height); 0 when it
// is not on the screen.
EMSCRIPTEN_KEEPALIVE int vantor_probe_rect(const char* name, float* out) {
    const eng::RectTransform* r = Control(name);
    // On 0 the buffer is left untouched.
    if (!r || !r->sceneObject().activeInHierarchy()) return 0;
    const eng::Rect s = r->ScreenRect();
    // Screen rectangles have y up from the bottom; the canvas counts from the top.
    out[0] = s.x;
    // On a 1080-pixel-high screen, a rectangle with y 100 and height 200 has its top at 1080 - 300
    // = 780.
    out[1] = static_cast<float>(eng::Input::screenHeight()) - (s.y + s.height);
    out[2] = s.width;
    out[3] = s.height;
    return 1;
}
}

// Keeps addresses, not copies, so all three objects must outlive every later probe call.
void WebProbe::Attach(const AppLoop& loop, const eng::WebAudioDevice& audio, eng::RenderDevice& render) {
    gLoop = &loop;
    gAudio = &audio;
    gStats = &render.stats();
}
