#include "engine/audio/AudioClip.hpp"

#include "engine/core/Log.hpp"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : mName(std::move(name)), mSampleRate(sampleRate), mChannels(channels), mSamples(std::move(samples)) {
    if (mSampleRate <= 0 || (mChannels != 1 && mChannels != 2)) {
        Log::Error("AudioClip \"" + mName + "\": " + std::to_string(mChannels) + " channels at " +
                   std::to_string(mSampleRate) +
                   " Hz is not a clip the mixer plays (mono or stereo, rate > 0)");
        mSampleRate = 48000;
        mChannels = 1;
        mSamples.clear();
    }
    // A stereo clip with a stray last sample loses it rather than reading past its end.
    mSamples.resize(mSamples.size() - mSamples.size() % static_cast<size_t>(mChannels));
}

} // namespace eng
