// A pull-based audio output: the device asks for interleaved stereo float frames when it needs them.
#pragma once

#include <functional>

namespace eng {

class AudioDevice {
public:
    using PullCallback = std::function<void(float* interleavedStereo, int frames)>;
    virtual ~AudioDevice() = default;
    // Starts pulling from `pull`, on the device's own thread where it has one.
    virtual bool Open(int sampleRate, PullCallback pull) = 0;
    virtual void Close() = 0;
    virtual int sampleRate() const = 0;
    // Device threads call the pull function under this lock; the engine takes it when it changes voices.
    virtual void Lock() {}
    virtual void Unlock() {}
};

} // namespace eng
