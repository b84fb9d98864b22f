// An audio device with its own thread that pulls small buffers often, as a sound card's callback
// would: for tests of what happens while the game and the device work at once.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace testaudio {

class PullingDevice : public eng::AudioDevice {
public:
    explicit PullingDevice(int rate = 48000, int framesPerPull = 512) : mRate(rate), mFrames(framesPerPull) {}
    ~PullingDevice() override { Close(); }

    bool Open(int, PullCallback pull) override {
        running = true;
        thread = std::thread([this, pull] {
            std::vector<float> buffer(2 * static_cast<size_t>(mFrames));
            while (running) {
                pull(buffer.data(), mFrames);
                for (float x : buffer) peak = std::max(peak.load(), std::fabs(x));
                pulled += mFrames;
                std::this_thread::sleep_for(std::chrono::microseconds(250));
            }
        });
        return true;
    }
    void Close() override {
        running = false;
        if (thread.joinable()) thread.join();
    }
    int sampleRate() const override { return mRate; }

    std::atomic<bool> running{false};
    std::atomic<long long> pulled{0};
    std::atomic<float> peak{0};

private:
    int mRate, mFrames;
    std::thread thread;
};

} // namespace testaudio
