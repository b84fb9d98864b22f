#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {

// Counted per thread (worlds run side by side each have their own listeners); the game thread's
// gain is published for the device thread.
thread_local int gAlive = 0;
thread_local int gEnabled = 0;
thread_local float gVolume = 1;
std::atomic<float> gGain{1};

void Publish() {
    gGain.store(gAlive == 0 || gEnabled > 0 ? gVolume : 0.0f, std::memory_order_relaxed);
}

} // namespace

AudioListener::AudioListener() {
    ++gAlive;
    Publish();
}

AudioListener::~AudioListener() {
    --gAlive;
    Publish();
}

void AudioListener::OnEnable() {
    ++gEnabled;
    Publish();
}

void AudioListener::OnDisable() {
    gEnabled = std::max(0, gEnabled - 1);
    Publish();
}

void AudioListener::SetVolume(float volume) {
    gVolume = std::clamp(volume, 0.0f, 1.0f);
    Publish();
}

float AudioListener::volume() {
    return gVolume;
}
float AudioListener::Gain() {
    return gGain.load(std::memory_order_relaxed);
}

void AudioListener::ResetStatics() {
    gVolume = 1;
    Publish();
}

} // namespace eng
