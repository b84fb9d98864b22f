#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AudioDevice.hpp"

namespace eng {
namespace {

// One per thread: the game thread's mixer feeds the device; worlds simulated on other threads
// play into their own, which nothing hears.
thread_local AudioMixer* gDefault = nullptr;

// Linear up to the knee, then a tanh curve that meets it with the same slope and never passes 1.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}

} // namespace

AudioMixer::AudioMixer(int sampleRate) : mSampleRate(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

AudioMixer::~AudioMixer() {
    Detach();
    if (gDefault == this) gDefault = nullptr;
}

AudioMixer& AudioMixer::Default() {
    thread_local AudioMixer builtIn;
    return gDefault ? *gDefault : builtIn;
}

void AudioMixer::SetDefault(AudioMixer* mixer) {
    gDefault = mixer;
}

bool AudioMixer::Attach(AudioDevice& device) {
    Detach();
    if (!device.Open(sampleRate(), [this](float* out, int frames) { Mix(out, frames); })) {
        Log::Error("AudioMixer: the audio device did not open; the game runs without sound");
        return false;
    }
    mDevice = &device;
    if (device.sampleRate() > 0) {
        std::lock_guard lock(mMutex);
        mSampleRate = device.sampleRate();
    }
    return true;
}

void AudioMixer::Detach() {
    if (!mDevice) return;
    mDevice->Close();
    mDevice = nullptr;
}

AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) {
    if (id.slot == 0 || id.slot > kVoices) return nullptr;
    Voice& v = mVoices[id.slot - 1];
    return v.generation == id.generation && v.active ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioVoiceId AudioMixer::Play(AudioClipPtr clip, const AudioVoiceParams& params) {
    if (!clip || clip->frames() == 0) return {};
    AudioClipPtr released; // freed after the lock, never while the device waits
    std::lock_guard lock(mMutex);
    Voice* chosen = nullptr;
    for (Voice& v : mVoices)
        if (!v.active) {
            chosen = &v;
            break;
        }
    if (!chosen)
        for (Voice& v : mVoices)
            if (!v.params.loop && (!chosen || v.order < chosen->order)) chosen = &v;
    if (!chosen) return {};
    released = std::move(chosen->clip);
    chosen->clip = std::move(clip);
    chosen->position = 0;
    chosen->order = ++mStarted;
    chosen->params = params;
    chosen->params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    chosen->params.pan = std::clamp(params.pan, -1.0f, 1.0f);
    chosen->params.pitch = std::clamp(params.pitch, 0.01f, 16.0f);
    chosen->active = true;
    chosen->paused = false;
    ++chosen->generation;
    return {static_cast<uint32_t>(chosen - mVoices.data()) + 1, chosen->generation};
}

void AudioMixer::Stop(AudioVoiceId id) {
    AudioClipPtr released;
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) {
        v->active = false;
        released = std::move(v->clip);
    }
}

void AudioMixer::StopAll() {
    std::array<AudioClipPtr, kVoices> released;
    std::lock_guard lock(mMutex);
    for (int i = 0; i < kVoices; ++i) {
        mVoices[i].active = false;
        released[i] = std::move(mVoices[i].clip);
    }
}

void AudioMixer::SetPaused(AudioVoiceId id, bool paused) {
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(AudioVoiceId id, float volume) {
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) v->params.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetPan(AudioVoiceId id, float pan) {
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) v->params.pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioMixer::SetPitch(AudioVoiceId id, float pitch) {
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) v->params.pitch = std::clamp(pitch, 0.01f, 16.0f);
}

void AudioMixer::SetLoop(AudioVoiceId id, bool loop) {
    std::lock_guard lock(mMutex);
    if (Voice* v = Find(id)) v->params.loop = loop;
}

bool AudioMixer::IsActive(AudioVoiceId id) const {
    std::lock_guard lock(mMutex);
    return Find(id) != nullptr;
}

bool AudioMixer::IsPlaying(AudioVoiceId id) const {
    std::lock_guard lock(mMutex);
    const Voice* v = Find(id);
    return v && !v->paused;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mMutex);
    mMaster = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mMutex);
    return mMaster;
}

int AudioMixer::sampleRate() const {
    std::lock_guard lock(mMutex);
    return mSampleRate;
}

bool AudioMixer::Advance(Voice& v, double step, int frames) {
    const auto n = static_cast<double>(v.clip->frames());
    v.position += step * frames;
    if (v.position < n) return true;
    if (!v.params.loop) return false;
    v.position = std::fmod(v.position, n);
    return true;
}

void AudioMixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mMutex);
    for (Voice& v : mVoices) {
        if (!v.active || v.paused) continue;
        const double step = double(v.clip->sampleRate()) / mSampleRate * v.params.pitch;
        if (!Advance(v, step, frames)) v.active = false;
    }
}

void AudioMixer::Tick(float unscaledSeconds) {
    if (mDevice || unscaledSeconds <= 0) return;
    mUnpulled += static_cast<double>(unscaledSeconds) * sampleRate();
    const int frames = static_cast<int>(mUnpulled);
    mUnpulled -= frames;
    Skip(frames);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mMutex);
    const float gain = mMaster * AudioListener::Gain();
    for (Voice& v : mVoices) {
        if (!v.active || v.paused) continue;
        const AudioClip& clip = *v.clip;
        const size_t n = clip.frames();
        const double step = double(clip.sampleRate()) / mSampleRate * v.params.pitch;
        const float volume = v.params.volume * gain;
        if (volume <= 0) {
            // Silent voices still move on, so that a muted effect ends when it would have.
            if (!Advance(v, step, frames)) v.active = false;
            continue;
        }
        const float left = volume * std::min(1.0f, 1.0f - v.params.pan);
        const float right = volume * std::min(1.0f, 1.0f + v.params.pan);
        const float* s = clip.samples().data();
        const bool stereo = clip.channels() == 2;
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            const auto i0 = static_cast<size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i0));
            const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
            float l, r;
            if (stereo) {
                l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
                r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
            } else {
                l = r = s[i0] + (s[i1] - s[i0]) * frac;
            }
            out[2 * i] += l * left;
            out[2 * i + 1] += r * right;
            pos += step;
            if (pos >= static_cast<double>(n)) {
                if (!v.params.loop) {
                    v.active = false;
                    break;
                }
                pos = std::fmod(pos, static_cast<double>(n));
            }
        }
        v.position = pos;
    }
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = SoftClip(out[i]);
}

} // namespace eng
