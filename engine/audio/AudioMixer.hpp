// The software mixer: a fixed set of voices, each playing a clip with volume, pan and pitch, summed
// into interleaved stereo when the device pulls. The game thread starts and stops voices while a
// device thread pulls, so both sides meet under one short lock.
//
// Design rule: Mix and Skip allocate nothing and never free a clip (voices keep their clip until
// the game thread reuses or stops them), so the device thread never waits on the heap.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.hpp"

namespace eng {

class AudioDevice;

// A playing sound; it reads as stopped once the voice has finished or been reused.
struct AudioVoiceId {
    uint32_t slot = 0; // 0: none
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

struct AudioVoiceParams {
    float volume = 1; // 0 … 1
    float pan = 0;    // −1 left … 0 centre … 1 right
    float pitch = 1;  // playback rate
    bool loop = false;
};

class AudioMixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kDefaultSampleRate = 48000;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer the audio components use; tests may put their own in place (nullptr: the built-in one).
    static AudioMixer& Default();
    static void SetDefault(AudioMixer* mixer);

    // Opens `device` with this mixer as its source; the mixer takes the rate the device chose.
    bool Attach(AudioDevice& device);
    void Detach();
    bool attached() const { return mDevice != nullptr; }

    // When every voice is busy, the oldest one that does not loop gives way; if all loop, nothing plays.
    AudioVoiceId Play(AudioClipPtr clip, const AudioVoiceParams& params = {});
    void Stop(AudioVoiceId voice);
    void StopAll();
    void SetPaused(AudioVoiceId voice, bool paused);
    void SetVolume(AudioVoiceId voice, float volume);
    void SetPan(AudioVoiceId voice, float pan);
    void SetPitch(AudioVoiceId voice, float pitch);
    void SetLoop(AudioVoiceId voice, bool loop);
    // Sounding or paused.
    bool IsActive(AudioVoiceId voice) const;
    bool IsPlaying(AudioVoiceId voice) const; // sounding, not paused
    int activeVoices() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;
    int sampleRate() const;

    // The device's pull: sums every sounding voice into `interleavedStereo` (overwritten), with
    // soft clipping above 0.8 so that many loud effects bend rather than crack.
    void Mix(float* interleavedStereo, int frames);
    // Moves every voice on by `frames` without producing sound: headless runs, where no device pulls.
    void Skip(int frames);
    // Called by the app every frame: without an attached device, time still passes for the voices
    // (pull and discard), so one-shots end and players report the end as they would with sound.
    void Tick(float unscaledSeconds);

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0; // in clip frames
        uint64_t order = 0;  // start order, to pick the oldest
        AudioVoiceParams params;
        uint32_t generation = 0;
        bool active = false;
        bool paused = false;
    };
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;
    // Moves a voice on by `frames` output frames; false when a voice that does not loop has ended.
    bool Advance(Voice& v, double step, int frames);

    mutable std::mutex mMutex;
    std::array<Voice, kVoices> mVoices;
    uint64_t mStarted = 0;
    float mMaster = 1;
    int mSampleRate;
    double mUnpulled = 0; // frames owed to Tick that did not make a whole frame yet
    AudioDevice* mDevice = nullptr;
};

} // namespace eng
