#include "engine/platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.hpp"

namespace eng {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int sampleRate, PullCallback pull) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no audio (") + SDL_GetError() + "); the game runs silent");
            return false;
        }
        mStartedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512; // ~10.7 ms at 48 kHz: short enough for effects to feel instant
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always sees this format.
    mPull = std::move(pull);
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
        Log::Warning(std::string("audio: cannot open a device (") + SDL_GetError() +
                     "); the game runs silent");
        mPull = nullptr;
        return false;
    }
    mSampleRate = have.freq;
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (mDevice != 0) {
        SDL_CloseAudioDevice(mDevice); // waits for a running callback to end
        mDevice = 0;
    }
    mPull = nullptr;
    if (mStartedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mStartedSubsystem = false;
    }
}

void SdlAudioDevice::Lock() {
    if (mDevice != 0) SDL_LockAudioDevice(mDevice);
}

void SdlAudioDevice::Unlock() {
    if (mDevice != 0) SDL_UnlockAudioDevice(mDevice);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (mDevice != 0) SDL_PauseAudioDevice(mDevice, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    auto* out = reinterpret_cast<float*>(stream);
    // The mixer adds into the buffer, and a missing mixer must still mean silence, not noise.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    if (d->mPull) d->mPull(out, frames);
}

} // namespace eng
