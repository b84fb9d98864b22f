// The software mixer: a fixed set of voices, each playing a clip with volume, pan and pitch, on
// one of two buses (music, effects), summed into interleaved stereo when the device pulls.
//
// What plays is shaped so that nothing clicks or clips: every start, stop, pause and change of
// volume or pan is a short gain ramp, a stopped voice fades out on a voice of its own, effects
// are panned at constant power, the music ducks a few dB under a busy effects bus, and the sum is
// high-passed (no offset reaches the speaker) and limited under a true-peak ceiling.
//
// Threads: the game starts and changes voices while a device thread pulls. Each side has its own
// copy of the voices; they meet under one short lock at the start and end of each pull, never
// while samples are made. Design rule: the pulling side allocates nothing and never frees a clip
// (it hands its clips back to the game's side, which lets go of them on its own thread).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Biquad.hpp"
#include "engine/audio/Limiter.hpp"

namespace eng {

class AudioDevice;

// A playing sound; it reads as stopped once the voice has finished or been reused.
struct AudioVoiceId {
    uint32_t slot = 0; // 0: none
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

enum class AudioBus : uint8_t { Effects, Music };

struct AudioVoiceParams {
    float volume = 1; // 0 … 1
    float pan = 0;    // −1 left … 0 centre … 1 right
    float pitch = 1;  // playback rate
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float fadeIn = 0; // seconds to rise from silence (equal-power); 0: the short start ramp
};

class AudioMixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kTails = 16; // stopped voices fading out
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr float kRampSeconds = 0.006f;
    static constexpr float kCeilingDb = -1.0f; // true peak of the output
    static constexpr float kDuckDb = -4.0f;    // the music under a busy effects bus
    static constexpr float kHighPassHz = 20.0f;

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
    // Fades out over `fadeSeconds` (equal-power), or the short ramp for 0; the id reads as
    // stopped at once.
    void Stop(AudioVoiceId voice, float fadeSeconds = 0);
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

    // Receives the two buses as they enter the master section (the music already ducked), on the
    // pulling thread: for measuring what plays. Set it before the device starts pulling; `user`
    // must outlive its use.
    using Tap = void (*)(void* user, const float* music, const float* effects, int frames);
    void SetTap(Tap tap, void* user);
    // Counts the music's starts and stops as the pulling side meets them (a change of piece is
    // both): a tap reads it to mark when the music changed.
    uint32_t musicChanges() const { return mMusicChanges.load(std::memory_order_relaxed); }

    // The device's pull: the mix of every sounding voice into `interleavedStereo` (overwritten).
    void Mix(float* interleavedStereo, int frames);
    // Moves every voice on by `frames` without producing sound: headless runs, where no device pulls.
    void Skip(int frames);
    // Called by the app every frame: lets go of clips the mix is done with, and without an
    // attached device moves time on for the voices (so one-shots end and players report it).
    void Tick(float unscaledSeconds);

private:
    // A gain moving linearly to a target over a number of frames.
    struct Ramp {
        float value = 0, target = 0, step = 0;
        int left = 0;
        void To(float t, int frames);
        void Jump(float t) { value = target = t, step = 0, left = 0; }
        float Next() {
            if (left > 0) {
                value += step;
                if (--left == 0) value = target;
            }
            return value;
        }
        bool moving() const { return left > 0; }
    };
    // The game's side of a voice, under mMutex.
    struct Slot {
        AudioClipPtr clip;
        AudioVoiceParams params;
        uint64_t order = 0;      // start order, to pick the oldest
        uint32_t generation = 0; // one per Play
        float stopFade = 0;      // fade of the stop that ended the last generation
        bool active = false;     // playing or paused, as far as the game knows
        bool paused = false;
    };
    // The pulling side's voice (and the fading tails).
    struct Voice {
        AudioClipPtr clip; // taken at a sync, handed back at a sync
        uint32_t generation = 0;
        double position = 0; // in clip frames
        double step = 1;     // clip frames per output frame
        float volume = 1, pan = 0;
        Ramp left, right;        // volume × pan per side
        Ramp fade;               // 0 … 1: start, stop and pause
        bool equalPower = false; // the fade follows a quarter sine (long fades, crossfades)
        bool loop = false, paused = false;
        AudioBus bus = AudioBus::Effects;
        bool sounding = false;
        bool ended = false; // ran out or faded out; its clip goes back at the next sync
    };
    static constexpr int kBlock = 256;
    static constexpr int kReturnCapacity = 2 * (kVoices + kTails);

    Slot* Find(AudioVoiceId id);
    const Slot* Find(AudioVoiceId id) const;
    // Game side: takes back the clips the pulling side is done with (destroyed by the caller,
    // outside the lock).
    void TakeReturned(std::array<AudioClipPtr, kReturnCapacity>& into);

    // Pulling side.
    void SyncIn();
    void SyncOut();
    void Start(Voice& v, const Slot& s);
    void Retire(Voice& v, float fadeSeconds);
    static void SetShape(Voice& v, bool equalPower);
    void Follow(Voice& v, const Slot& s);
    void Configure(int rate);
    int RampFrames(float seconds) const;
    void MixVoice(Voice& v, float* bus, int frames);
    void SkipVoice(Voice& v, int frames);
    void Master(float* out, int frames);
    bool HandBack(AudioClipPtr& clip);

    mutable std::mutex mMutex;
    // Game side (under mMutex).
    std::array<Slot, kVoices> mSlots;
    uint64_t mStarted = 0;
    float mMaster = 1;
    int mSampleRate;
    Tap mTap = nullptr;
    void* mTapUser = nullptr;
    std::array<AudioClipPtr, kReturnCapacity> mReturned;
    int mReturnedCount = 0;
    double mUnpulled = 0; // frames owed to Tick that did not make a whole frame yet
    AudioDevice* mDevice = nullptr;

    // Pulling side.
    std::array<Voice, kVoices> mVoices;
    std::array<Voice, kTails> mTailVoices;
    int mRate = 0; // the rate the processing below is set up for
    Ramp mMasterGain;
    Tap mPullTap = nullptr;
    std::atomic<uint32_t> mMusicChanges{0};
    void* mPullTapUser = nullptr;
    std::array<float, 2 * kBlock> mMusic{}, mEffects{};
    double mEffectsPower = 0; // short-term mean square of the effects bus
    double mPowerCoefficient = 0;
    double mDuck = 1, mDuckFall = 0, mDuckRise = 0;
    Biquad mHighPassLeft, mHighPassRight;
    Limiter mLimiter;
};

} // namespace eng
