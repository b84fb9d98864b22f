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
    float volume = 1;
    float rate = 1; // playback rate: 2 plays an octave higher and twice as fast
    bool loop = false;
    int maxVoices = 4; // 1 makes every request restart the one sound

    void Play();
    void Stop();
    int playingVoices() const;

    void OnDisable() override;

private:
    AudioClipPtr mClip;
    AudioMixer* mMixer = nullptr;
    std::array<AudioVoiceId, kVoiceLimit> mVoices{};
    std::array<uint64_t, kVoiceLimit> mStarted{};
    uint64_t mPlays = 0;
};

} // namespace eng
