// A sound made in code: float PCM, mono or stereo (interleaved), at its own sample rate. Clips are
// shared and immutable, so the mixer can read one while the game still holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Bad shapes (no frames, 3 channels, rate 0) are reported once and give a silent empty clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    static AudioClipPtr Make(std::string name, int sampleRate, int channels, std::vector<float> samples) {
        return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
    }

    const std::string& name() const { return mName; }
    int sampleRate() const { return mSampleRate; }
    int channels() const { return mChannels; }
    size_t frames() const { return mSamples.size() / static_cast<size_t>(mChannels); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(mSampleRate); }
    const std::vector<float>& samples() const { return mSamples; }

private:
    std::string mName;
    int mSampleRate;
    int mChannels;
    std::vector<float> mSamples;
};

} // namespace eng
