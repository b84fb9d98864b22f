/*
 * Records the mix and its two buses by passing frames through a ring between two sides. On the
 * pulling side, Tap collects the buses while mPull runs, Pulled joins them with the mix into
 * six-channel frames and notes music changes, and Store puts the frames into the ring. On the game
 * side, Advance empties the ring and the cue queue into the files. With a device to pass on to,
 * its callback does the pulling; without one, Advance does both halves.
 */
#include "engine/audio/CaptureAudioDevice.hpp"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"

namespace eng {
std::string CaptureAudioDevice::Beside(const std::string& path, const std::string& part) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash, so "out.d/battle" with the part "cues" gives
    // "out.d/battle.cues" and the folder's name stays whole.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + "." + part;
}

CaptureAudioDevice::CaptureAudioDevice(std::string path, AudioDevice* passOn)
    : mPath(std::move(path)), mPassOn(passOn), mRing(new float[static_cast<size_t>(kRingFrames) * kWidth]()) {
    mDrain.resize(static_cast<size_t>(kChunk) * kWidth);
}

CaptureAudioDevice::~CaptureAudioDevice() {
    Close();
}

void CaptureAudioDevice::ListenTo(AudioMixer& mixer) {
    mMixer = &mixer;
    mixer.SetTap(&CaptureAudioDevice::Tap, this);
}

bool CaptureAudioDevice::Open(int sampleRate, PullCallback pull) {
    Close();
    mPull = std::move(pull);
    mSampleRate = sampleRate > 0 ? sampleRate : 48000;
    // Everything the pulling side touches is set before a device may start pulling.
    mWritten = 0;
    mOwed = 0;
    mPulledFrames = 0;
    mBusFrames = 0;
    mMusicChanges = mMixer ? mMixer->musicChanges() : 0;
    mRingWritten = mRingRead = 0;
    mCuesWritten = mCuesRead = 0;
    mDropped = 0;
    mOpen = true;
    if (mPassOn) {
        const bool heard = mPassOn->Open(mSampleRate, [this](float* out, int frames) {
            // The scratch arrays hold kChunk frames, so a larger request is split: 2500 frames go
            // as 1024, 1024 and 452. Resetting mBusFrames before each pull makes Tap fill mBuses
            // from its start.
            for (int done = 0; done < frames;) {
                const int n = std::min(kChunk, frames - done);
                mBusFrames = 0;
                mPull(out + 2 * static_cast<size_t>(done), n);
                Pulled(out + 2 * static_cast<size_t>(done), n);
                done += n;
            }
        });
        if (heard && mPassOn->sampleRate() > 0) mSampleRate = mPassOn->sampleRate();
        if (!heard) {
            Log::Warning("CaptureAudioDevice: no device to play on; the sound is kept only");
            // A null mPassOn switches to the driving mode, in which Advance does the pulling, so
            // the files still fill.
            mPassOn = nullptr;
        }
    }
    // The files are the game side's: written from Advance only.
    const bool files = mMixFile.Open(mPath, mSampleRate, 2) &&
                       mMusicFile.Open(Beside(mPath, "music.wav"), mSampleRate, 2) &&
                       mEffectsFile.Open(Beside(mPath, "effects.wav"), mSampleRate, 2);
    mCueFile = std::fopen(Beside(mPath, "cues").c_str(), "w");
    if (mCueFile) std::fputs("# seconds\twhat\n", mCueFile);
    if (!files) Log::Error("CaptureAudioDevice: cannot write " + mPath);
    return true;
}

void CaptureAudioDevice::Close() {
    if (!mOpen) return;
    // The device closes before the last drain, which has to run while mOpen is still true, as
    // Advance returns at once otherwise.
    if (mPassOn) mPassOn->Close();
    Advance(0); // what is left in the ring
    mOpen = false;
    mPull = nullptr;
    mMixFile.Close();
    mMusicFile.Close();
    mEffectsFile.Close();
    if (mCueFile) std::fclose(mCueFile);
    mCueFile = nullptr;
    if (mMixer) mMixer->SetTap(nullptr, nullptr);
    if (mDropped.load() > 0)
        Log::Warning("CaptureAudioDevice: " + std::to_string(mDropped.load()) +
                     " frames were not kept in time");
}

void CaptureAudioDevice::Lock() {
    if (mPassOn) mPassOn->Lock();
}

void CaptureAudioDevice::Unlock() {
    if (mPassOn) mPassOn->Unlock();
}

void CaptureAudioDevice::Tap(void* self, const float* music, const float* effects, int frames) {
    auto* d = static_cast<CaptureAudioDevice*>(self);
    // The mixer hands its buses over block by block within one pull.
    const int room = std::min(frames, kChunk - d->mBusFrames);
    for (int i = 0; i < room; ++i) {
        float* f = &d->mBuses[4 * static_cast<size_t>(d->mBusFrames + i)];
        f[0] = music[2 * i];
        f[1] = music[2 * i + 1];
        f[2] = effects[2 * i];
        f[3] = effects[2 * i + 1];
    }
    // The next block of the same pull goes behind this one: two blocks of 512 frames fill mBuses
    // exactly, and frames past kChunk are left out.
    d->mBusFrames += room;
}

void CaptureAudioDevice::Pulled(const float* mix, int frames) {
    for (int i = 0; i < frames; ++i) {
        float* f = &mFrames6[kWidth * static_cast<size_t>(i)];
        f[0] = mix[2 * i];
        f[1] = mix[2 * i + 1];
        // Frames that Tap did not deliver get silent buses; without this, samples of an earlier
        // pull would be stored again.
        if (i < mBusFrames) {
            std::memcpy(f + 2, &mBuses[4 * static_cast<size_t>(i)], 4 * sizeof(float));
        } else {
            std::fill(f + 2, f + 6, 0.0f);
        }
    }
    if (mMixer) {
        const uint32_t changes = mMixer->musicChanges();
        // One pull gives at most one cue, placed at its first frame, however often the music
        // changed within it. At 48 kHz a chunk of 1024 frames makes that about 21 ms coarse. A
        // full queue drops the cue.
        if (changes != mMusicChanges) {
            mMusicChanges = changes;
            const int at = mCuesWritten.load(std::memory_order_relaxed);
            if (at - mCuesRead < kCueCapacity) {
                mCues[static_cast<size_t>(at % kCueCapacity)] = mPulledFrames;
                mCuesWritten.store(at + 1, std::memory_order_release);
            }
        }
    }
    mPulledFrames += frames;
    Store(mFrames6.data(), frames);
}

void CaptureAudioDevice::Store(const float* frames6, int frames) {
    const long long written = mRingWritten.load(std::memory_order_relaxed);
    const long long read = mRingRead.load(std::memory_order_acquire);
    // Both counts are running totals that wrap only when they index the ring. With 131000 written
    // and 0 read, 72 frames are free, so a chunk of 1024 keeps its first 72 and adds 952 to
    // mDropped.
    const int room = static_cast<int>(kRingFrames - (written - read));
    const int n = std::min(frames, room);
    for (int i = 0; i < n; ++i)
        std::memcpy(&mRing[static_cast<size_t>((written + i) % kRingFrames) * kWidth],
                    frames6 + kWidth * static_cast<size_t>(i), kWidth * sizeof(float));
    // Published after the copy, with release order, so that a reader who sees the new count also
    // sees the frames behind it.
    mRingWritten.store(written + n, std::memory_order_release);
    if (n < frames) mDropped.fetch_add(frames - n);
}

void CaptureAudioDevice::Advance(double seconds) {
    if (!mOpen) return;
    if (!mPassOn && mPull && seconds > 0) {
        // The fraction of a frame is carried over, so the files keep pace with game time: steps of
        // 801.6 frames pull 801, then 802, and leave 0.2 owed.
        mOwed += seconds * mSampleRate;
        auto due = static_cast<int>(mOwed);
        mOwed -= due;
        while (due > 0) {
            const int n = std::min(kChunk, due);
            mBusFrames = 0;
            mPull(mMix.data(), n);
            Pulled(mMix.data(), n);
            due -= n;
            // A long step could overrun the ring before the loop below runs. The nested call has 0
            // seconds, so it skips the pulling and only drains.
            if (mRingWritten.load() - mRingRead.load() > kRingFrames / 2) Advance(0); // keep the ring free
        }
    }
    // The game's side: from the ring to the files.
    for (;;) {
        const long long written = mRingWritten.load(std::memory_order_acquire);
        const long long read = mRingRead.load(std::memory_order_relaxed);
        const int n = static_cast<int>(std::min<long long>(written - read, kChunk));
        if (n <= 0) break;
        for (int i = 0; i < n; ++i)
            std::memcpy(&mDrain[kWidth * static_cast<size_t>(i)],
                        &mRing[static_cast<size_t>((read + i) % kRingFrames) * kWidth],
                        kWidth * sizeof(float));
        // Frees the space only once the frames are copied out, as Store may overwrite them from
        // then on.
        mRingRead.store(read + n, std::memory_order_release);
        float mix[2 * kChunk], music[2 * kChunk], effects[2 * kChunk];
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c) {
                mix[2 * i + c] = mDrain[kWidth * static_cast<size_t>(i) + static_cast<size_t>(c)];
                music[2 * i + c] = mDrain[kWidth * static_cast<size_t>(i) + 2 + static_cast<size_t>(c)];
                effects[2 * i + c] = mDrain[kWidth * static_cast<size_t>(i) + 4 + static_cast<size_t>(c)];
            }
        mMixFile.Write(mix, static_cast<size_t>(n));
        mMusicFile.Write(music, static_cast<size_t>(n));
        mEffectsFile.Write(effects, static_cast<size_t>(n));
        mWritten += n;
    }
    // Cue positions are frame counts, turned into seconds here: frame 96000 at 48 kHz is written
    // as 2.0000.
    const int cues = mCuesWritten.load(std::memory_order_acquire);
    for (; mCuesRead < cues; ++mCuesRead)
        if (mCueFile)
            std::fprintf(mCueFile, "%.4f\tmusic\n",
                         double(mCues[static_cast<size_t>(mCuesRead % kCueCapacity)]) / mSampleRate);
}

} // namespace eng
