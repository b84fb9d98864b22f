// The ears of the scene (on the camera). While listeners exist and none is enabled, everything is
// silent: the sound option switches the camera's listener off. A scene without any listener still
// plays, so tools and tests need no camera. `volume` scales everything, like a master fader.
#pragma once

#include "engine/core/Component.hpp"

namespace eng {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    static void SetVolume(float volume);
    static float volume();
    // What the mixer multiplies every sample by; safe to read from the device thread.
    static float Gain();
    static void ResetStatics();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
