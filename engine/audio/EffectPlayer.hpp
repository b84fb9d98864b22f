// A low-latency effect: its clip is made and kept from the start, and each Play starts it at
// once. Requests overlap up to `maxVoices`; past that the oldest of its own sounds restarts.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class EffectPlayer : public Component {
public:
    static constexpr int kVoiceLimit = 8;

    void SetClip(AudioClipPtr clip) { mClip = std::move(clip); }
    const AudioClipPtr& clip() const { return mClip; }
    // Reaches the sounds already playing too.
    void SetVolume(float volume);
    float volume() const { return mVolume; }
    float rate = 1; // playback rate: 2 plays an octave higher and twice as fast
    bool loop = false;
    int maxVoices = 4; // 1 makes every request restart the one sound

    // `pan` places the sound from −1 (left) to 1 (right); `gain` scales this one sound (0 … 1).
    void Play(float pan = 0, float gain = 1);
    void Stop();
    int playingVoices() const;

    void OnDisable() override;

private:
    AudioClipPtr mClip;
    float mVolume = 1;
    AudioMixer* mMixer = nullptr;
    std::array<AudioVoiceId, kVoiceLimit> mVoices{};
    std::array<uint64_t, kVoiceLimit> mStarted{};
    std::array<float, kVoiceLimit> mGain{};
    uint64_t mPlays = 0;
};

} // namespace eng
