// Plays one clip on one voice of the mixer: music on the sound manager, pooled one-shot effects.
// Changes of volume, mute, pan and loop reach a sound that is already playing.
#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class AudioPlayer : public Component {
public:
    // Plays the clip whenever the player is enabled (a pooled player that is spawned).
    bool playOnAwake = true;

    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return mClip; }
    void SetLoop(bool loop);
    bool loop() const { return mParams.loop; }
    void SetVolume(float volume);
    float volume() const { return mParams.volume; }
    void SetMute(bool mute);
    bool mute() const { return mMute; }
    void SetPan(float pan);
    float pan() const { return mParams.pan; }
    void SetBus(AudioBus bus) { mParams.bus = bus; } // from the next Play
    AudioBus bus() const { return mParams.bus; }
    // Seconds over which a Play while the player sounds fades the old sound out and the new one
    // in (music changing pieces); 0 cuts over with the mixer's short ramps.
    float crossfade = 0;

    // From the beginning, also when it already plays. A disabled player refuses, with a log line.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const; // false while paused and once a clip that does not loop has ended
    bool isPaused() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioVoiceParams VoiceParams() const;

    AudioClipPtr mClip;
    AudioVoiceParams mParams;
    bool mMute = false;
    AudioMixer* mMixer = nullptr; // the mixer of the sounding voice
    AudioVoiceId mVoice;
};

} // namespace eng
