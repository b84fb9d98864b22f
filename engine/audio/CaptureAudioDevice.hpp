// An audio device that keeps what the mixer makes, so that anyone can measure what the game
// plays: the mix goes to a WAV file, the music and effects buses beside it (`NAME.music.wav`,
// `NAME.effects.wav`) and the moments the music starts, stops or changes to `NAME.cues`.
//
// Either it passes the sound on to a real device and copies it on the way (the copy reaches the
// files on the game's thread, through a ring the pulling thread never waits on), or, with no
// device, the game's loop drives it: each frame pulls the frames that frame's time holds, which
// makes a run with a fixed step give the same file every time.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.hpp"
#include "engine/platform/AudioDevice.hpp"

namespace eng {

class AudioMixer;

class CaptureAudioDevice : public AudioDevice {
public:
    // `passOn` (may be null) is the device that is heard; it must outlive this one.
    explicit CaptureAudioDevice(std::string path, AudioDevice* passOn = nullptr);
    ~CaptureAudioDevice() override;
    CaptureAudioDevice(const CaptureAudioDevice&) = delete;
    CaptureAudioDevice& operator=(const CaptureAudioDevice&) = delete;

    // Takes the buses and the music's changes from `mixer` (before it is attached).
    void ListenTo(AudioMixer& mixer);

    bool Open(int sampleRate, PullCallback pull) override;
    // Finishes the files.
    void Close() override;
    int sampleRate() const override { return mSampleRate; }
    void Lock() override;
    void Unlock() override;

    // Once a frame on the game's thread: without a device to pass on to, pulls `seconds` of
    // sound; either way, writes out what has been made.
    void Advance(double seconds);
    long long frames() const { return mWritten; }
    // The name of a file kept beside `path`: ("battle.wav", "music.wav") gives "battle.music.wav".
    static std::string Beside(const std::string& path, const std::string& part);
    // Frames the game's thread did not take in time (passing on only): lost from the files.
    long long dropped() const { return mDropped.load(); }
    const std::string& path() const { return mPath; }

private:
    static constexpr int kChunk = 1024;         // frames pulled at a time
    static constexpr int kRingFrames = 1 << 17; // some 2.7 s at 48 kHz
    static constexpr int kWidth = 6;            // mix, music, effects: stereo each
    static constexpr int kCueCapacity = 256;

    static void Tap(void* self, const float* music, const float* effects, int frames);
    // On the pulling thread: the mix of `frames` with its buses, into the ring or the files.
    void Pulled(const float* mix, int frames);
    void Store(const float* frames6, int frames);

    std::string mPath;
    AudioDevice* mPassOn;
    AudioMixer* mMixer = nullptr;
    PullCallback mPull;
    int mSampleRate = 0;
    bool mOpen = false;
    double mOwed = 0; // frames of time not yet pulled (driving mode)

    // Pulling side.
    std::array<float, 2 * kChunk> mMix{};
    std::array<float, 4 * kChunk> mBuses{}; // music then effects, per frame
    int mBusFrames = 0;
    long long mPulledFrames = 0;
    uint32_t mMusicChanges = 0;
    std::array<float, kWidth * kChunk> mFrames6{};

    // Pulling side to game side.
    std::unique_ptr<float[]> mRing;
    std::atomic<long long> mRingWritten{0}, mRingRead{0};
    std::array<long long, kCueCapacity> mCues{};
    std::atomic<int> mCuesWritten{0};
    int mCuesRead = 0;
    std::atomic<long long> mDropped{0};

    // Game side.
    WavFile::Writer mMixFile, mMusicFile, mEffectsFile;
    std::FILE* mCueFile = nullptr;
    long long mWritten = 0;
    std::vector<float> mDrain;
};

} // namespace eng
