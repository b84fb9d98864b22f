/*
 * Plays overlapping copies of one clip from a small pool of voice slots. Play takes an idle slot
 * or takes over the oldest one, and keeps each sound's gain beside its voice so that SetVolume can
 * rescale it later.
 */
#include "engine/audio/EffectPlayer.hpp"

#include <algorithm>

namespace eng {

void EffectPlayer::SetVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mMixer)
        for (int i = 0; i < kVoiceLimit; ++i)
            mMixer->SetVolume(mVoices[static_cast<size_t>(i)], mVolume * mGain[static_cast<size_t>(i)]);
}

void EffectPlayer::Play(float pan, float gain) {
    if (!mClip || !isActiveAndEnabled()) return;
    AudioMixer& mixer = AudioMixer::Default();
    // Voice ids belong to the mixer that gave them, so the old mixer's voices are stopped before
    // the switch.
    if (mMixer != &mixer) {
        Stop();
        mMixer = &mixer;
    }
    const int limit = std::clamp(maxVoices, 1, kVoiceLimit);
    int slot = -1;
    for (int i = 0; i < limit && slot < 0; ++i)
        if (!mixer.IsActive(mVoices[i])) slot = i;
    // mStarted holds the running number of each Play, so the smallest is the oldest: with 5, 2, 7
    // and 3, slot 1 is taken over.
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < limit; ++i)
            if (mStarted[i] < mStarted[slot]) slot = i;
        mixer.Stop(mVoices[slot]);
    }
    AudioVoiceParams p;
    mGain[static_cast<size_t>(slot)] = std::clamp(gain, 0.0f, 1.0f);
    p.volume = mVolume * mGain[static_cast<size_t>(slot)];
    p.pan = pan;
    p.pitch = rate;
    p.loop = loop;
    mVoices[slot] = mixer.Play(mClip, p);
    mStarted[slot] = ++mPlays;
}

void EffectPlayer::Stop() {
    if (mMixer)
        for (AudioVoiceId& v : mVoices) {
            mMixer->Stop(v);
            v = {};
        }
}

int EffectPlayer::playingVoices() const {
    if (!mMixer) return 0;
    const int limit = std::clamp(maxVoices, 1, kVoiceLimit);
    int n = 0;
    for (int i = 0; i < limit; ++i) n += mMixer->IsActive(mVoices[i]) ? 1 : 0;
    return n;
}

void EffectPlayer::OnDisable() {
    Stop();
}

} // namespace eng
