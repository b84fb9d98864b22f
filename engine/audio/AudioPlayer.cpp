/*
 * Holds the wanted voice settings and mirrors changes of loop, level and pan to the mixer while a
 * voice is held. Play sets mMixer and mVoice as a pair and Stop clears them as a pair, so a null
 * mMixer means there is no voice to steer. The component's enabled state drives both calls through
 * OnEnable and OnDisable.
 */
#include "engine/audio/AudioPlayer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

AudioVoiceParams AudioPlayer::VoiceParams() const {
    AudioVoiceParams p = mParams;
    // Only the copy is silenced, so mParams.volume survives and unmuting restores it, even when it
    // was set during the mute.
    if (mMute) p.volume = 0;
    return p;
}

void AudioPlayer::SetClip(AudioClipPtr clip) {
    // A new clip takes effect at the next Play, as the sound that plays keeps its own clip.
    mClip = std::move(clip);
}

void AudioPlayer::SetLoop(bool loop) {
    mParams.loop = loop;
    if (mMixer) mMixer->SetLoop(mVoice, loop);
}

void AudioPlayer::SetVolume(float volume) {
    mParams.volume = std::clamp(volume, 0.0f, 1.0f);
    if (mMixer) mMixer->SetVolume(mVoice, VoiceParams().volume);
}

void AudioPlayer::SetMute(bool mute) {
    mMute = mute;
    if (mMixer) mMixer->SetVolume(mVoice, VoiceParams().volume);
}

void AudioPlayer::SetPan(float pan) {
    mParams.pan = std::clamp(pan, -1.0f, 1.0f);
    if (mMixer) mMixer->SetPan(mVoice, mParams.pan);
}

void AudioPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioPlayer on " + sceneObject().name() + ": cannot play while disabled");
        return;
    }
    AudioMixer& mixer = AudioMixer::Default();
    // Only a sound heard on the current mixer is faded: with crossfade 2, a paused or ended voice
    // gives a fade of 0.
    const bool sounding = mMixer == &mixer && mixer.IsPlaying(mVoice);
    const float fade = sounding ? crossfade : 0.0f;
    if (mMixer) mMixer->Stop(mVoice, fade);
    mMixer = nullptr;
    mVoice = {};
    if (!mClip) return;
    AudioVoiceParams params = VoiceParams();
    params.fadeIn = fade;
    mMixer = &mixer;
    mVoice = mMixer->Play(mClip, params);
}

void AudioPlayer::Stop() {
    if (mMixer) mMixer->Stop(mVoice);
    mMixer = nullptr;
    mVoice = {};
}

void AudioPlayer::Pause() {
    if (mMixer) mMixer->SetPaused(mVoice, true);
}

void AudioPlayer::UnPause() {
    if (mMixer) mMixer->SetPaused(mVoice, false);
}

bool AudioPlayer::isPlaying() const {
    return mMixer && mMixer->IsPlaying(mVoice);
}

bool AudioPlayer::isPaused() const {
    return mMixer && mMixer->IsActive(mVoice) && !mMixer->IsPlaying(mVoice);
}

void AudioPlayer::OnEnable() {
    if (playOnAwake && mClip) Play();
}

void AudioPlayer::OnDisable() {
    Stop();
}

} // namespace eng
