/*
 * Mixes voices for a device, or moves them on in time when none is attached. Calls from the game
 * write to slots under the mutex; a pull copies those wishes into its own voices in SyncIn, makes
 * sound without the lock, and reports finished voices in SyncOut. A slot and its voice share an
 * index, and the generation number tells whether they still mean the same sound. Stopped voices
 * move to the tails, so their slot can start something new at once. Clips travel back through
 * mReturned, which Play, Stop, StopAll and Tick empty.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AudioDevice.hpp"

namespace eng {
namespace {

// One per thread: the game thread's mixer feeds the device; worlds simulated on other threads
// play into their own, which nothing hears.
thread_local AudioMixer* gDefault = nullptr;

// Fades longer than this follow a quarter sine: two of them crossing keep the power constant.
constexpr float kEqualPowerFrom = 0.05f;

// Short-term loudness of the effects bus (a mean square over about this long) decides how busy
// it is: a lone click does not move the music, a stream of hits and blasts does.
constexpr double kBusySeconds = 0.3;
// Up to 0.03 the music is left alone, from 0.12 it is fully ducked, and between them the depth
// grows linearly.
constexpr double kBusyFrom = 0.03, kBusyFull = 0.12; // RMS of the effects bus
constexpr double kDuckFallSeconds = 0.08, kDuckRiseSeconds = 0.6;

float DbToGain(float db) {
    return std::pow(10.0f, db / 20);
}

// Constant power: the centre is 1/√2 on each side, so moving a sound never changes its loudness.
// A stereo clip keeps both sides at the centre and turns the far one down.
void PanGains(float pan, bool stereo, float& left, float& right) {
    // At pan 1 the left gain is cos(π/2), practically 0, while the right stays at 1.
    if (stereo) {
        left = pan > 0 ? std::cos(pan * std::numbers::pi_v<float> / 2) : 1.0f;
        right = pan < 0 ? std::cos(-pan * std::numbers::pi_v<float> / 2) : 1.0f;
        return;
    }
    // Maps -1 … 1 to 0 … π/2. The squares of cosine and sine add up to 1 at every angle, which
    // keeps the power constant.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    left = std::cos(angle);
    right = std::sin(angle);
}

// A cubic through the two middle points: t = 0 gives y1 and t = 1 gives y2, so neighbouring
// segments join. The outer points set the slopes.
float Hermite(float y0, float y1, float y2, float y3, float t) {
    const float c1 = 0.5f * (y2 - y0);
    const float c2 = y0 - 2.5f * y1 + 2 * y2 - 0.5f * y3;
    const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
    return ((c3 * t + c2) * t + c1) * t + y1;
}

} // namespace

// Changes the curve a fade follows without a jump in the gain heard.
void AudioMixer::SetShape(Voice& v, bool equalPower) {
    if (v.equalPower == equalPower) return;
    // The fade stores linear progress, while the gain heard may be its quarter sine, so the
    // progress is converted to give the same gain. A linear 0.5 becomes 1/3, as sin(π/6) = 0.5.
    // The ramp's step and target are not converted: call To afterwards, as Retire and Follow do.
    const float u = std::clamp(v.fade.value, 0.0f, 1.0f);
    v.fade.value = equalPower ? std::asin(u) * 2 / std::numbers::pi_v<float>
                              : std::sin(u * std::numbers::pi_v<float> / 2);
    v.equalPower = equalPower;
}

void AudioMixer::Ramp::To(float t, int frames) {
    target = t;
    if (frames <= 0 || value == t) {
        value = t;
        step = 0;
        left = 0;
        return;
    }
    // The ramp starts from the present value, so a new target in the middle of a ramp bends the
    // gain instead of making it jump.
    step = (t - value) / static_cast<float>(frames);
    left = frames;
}

AudioMixer::AudioMixer(int sampleRate) : mSampleRate(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {
    // Sets mRate before the first pull, as the ramp lengths and voice steps are worked out from
    // it.
    Configure(mSampleRate);
    mMasterGain.Jump(1);
}

AudioMixer::~AudioMixer() {
    // The device's callback holds `this`, so the device is closed before the members go.
    Detach();
    if (gDefault == this) gDefault = nullptr;
}

AudioMixer& AudioMixer::Default() {
    thread_local AudioMixer builtIn;
    return gDefault ? *gDefault : builtIn;
}

void AudioMixer::SetDefault(AudioMixer* mixer) {
    gDefault = mixer;
}

bool AudioMixer::Attach(AudioDevice& device) {
    // Closes a device attached earlier before opening the new one. If opening fails, mDevice stays
    // null and Tick goes on moving time for the voices.
    Detach();
    if (!device.Open(sampleRate(), [this](float* out, int frames) { Mix(out, frames); })) {
        Log::Error("AudioMixer: the audio device did not open; the game runs without sound");
        return false;
    }
    mDevice = &device;
    if (device.sampleRate() > 0) {
        std::lock_guard lock(mMutex);
        // Only the wished rate is set here. SyncIn sees that it differs from mRate and rebuilds
        // the processing on the pulling side.
        mSampleRate = device.sampleRate();
    }
    return true;
}

void AudioMixer::Detach() {
    if (!mDevice) return;
    mDevice->Close();
    mDevice = nullptr;
}

// ---- The game's side ----------------------------------------------------------------------

AudioMixer::Slot* AudioMixer::Find(AudioVoiceId id) {
    // Ids count slots from 1, so id slot 5 is mSlots[4]. An id from an earlier Play fails the
    // generation test, which makes calls with it do nothing. The caller holds mMutex.
    if (id.slot == 0 || id.slot > kVoices) return nullptr;
    Slot& s = mSlots[id.slot - 1];
    return s.generation == id.generation && s.active ? &s : nullptr;
}

const AudioMixer::Slot* AudioMixer::Find(AudioVoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

void AudioMixer::TakeReturned(std::array<AudioClipPtr, kReturnCapacity>& into) {
    // The caller holds mMutex and declares `into` before its lock guard. Locals are destroyed in
    // reverse order, so the clips are let go of after the unlock.
    for (int i = 0; i < mReturnedCount; ++i)
        into[static_cast<size_t>(i)] = std::move(mReturned[static_cast<size_t>(i)]);
    mReturnedCount = 0;
}

AudioVoiceId AudioMixer::Play(AudioClipPtr clip, const AudioVoiceParams& params) {
    // Mixing relies on at least one frame: the index of the last frame is frames() - 1, which
    // would wrap around for an empty clip.
    if (!clip || clip->frames() == 0) return {};
    // Clips let go of here are freed after the lock, never while the device waits.
    std::array<AudioClipPtr, kReturnCapacity> released;
    AudioClipPtr replaced;
    std::lock_guard lock(mMutex);
    TakeReturned(released);
    Slot* chosen = nullptr;
    for (Slot& s : mSlots)
        if (!s.active) {
            chosen = &s;
            break;
        }
    if (!chosen) {
        // Every slot is taken, so look for the lowest start order among those that do not loop.
        for (Slot& s : mSlots)
            if (!s.params.loop && (!chosen || s.order < chosen->order)) chosen = &s;
        if (!chosen) return {};
        chosen->stopFade = 0; // a voice that gives way fades out quickly
    }
    // Declared before the lock guard, `replaced` lets go of the slot's former clip after the
    // unlock.
    replaced = std::move(chosen->clip);
    chosen->clip = std::move(clip);
    chosen->order = ++mStarted;
    chosen->params = params;
    chosen->params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    chosen->params.pan = std::clamp(params.pan, -1.0f, 1.0f);
    // The lower bound keeps the step positive, so a playing voice moves forward whatever pitch is
    // asked for.
    chosen->params.pitch = std::clamp(params.pitch, 0.01f, 16.0f);
    chosen->params.fadeIn = std::max(params.fadeIn, 0.0f);
    chosen->active = true;
    chosen->paused = false;
    // The new number makes older ids stale and tells SyncIn that this slot holds another sound,
    // even when it is the same clip again.
    ++chosen->generation;
    return {static_cast<uint32_t>(chosen - mSlots.data()) + 1, chosen->generation};
}

void AudioMixer::Stop(AudioVoiceId id, float fadeSeconds) {
    std::array<AudioClipPtr, kReturnCapacity> released;
    std::lock_guard lock(mMutex);
    TakeReturned(released);
    if (Slot* s = Find(id)) {
        s->active = false;
        // Play leaves this value alone when it reuses a free slot. After Stop with 2 seconds and a
        // Play before the next pull, the old sound still gets its 2-second fade.
        s->stopFade = std::max(fadeSeconds, 0.0f);
    }
}

void AudioMixer::StopAll() {
    std::array<AudioClipPtr, kReturnCapacity> released;
    std::lock_guard lock(mMutex);
    TakeReturned(released);
    for (Slot& s : mSlots)
        if (s.active) {
            s.active = false;
            // A fade of 0 means the short ramp. Voices stopped earlier are no longer active and
            // keep the fade they were given.
            s.stopFade = 0;
        }
}

void AudioMixer::SetPaused(AudioVoiceId id, bool paused) {
    std::lock_guard lock(mMutex);
    // This and the setters below change just the slot; a sounding voice takes the change up in
    // Follow at the next sync. A stale id is ignored.
    if (Slot* s = Find(id)) s->paused = paused;
}

void AudioMixer::SetVolume(AudioVoiceId id, float volume) {
    std::lock_guard lock(mMutex);
    if (Slot* s = Find(id)) s->params.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetPan(AudioVoiceId id, float pan) {
    std::lock_guard lock(mMutex);
    if (Slot* s = Find(id)) s->params.pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioMixer::SetPitch(AudioVoiceId id, float pitch) {
    std::lock_guard lock(mMutex);
    if (Slot* s = Find(id)) s->params.pitch = std::clamp(pitch, 0.01f, 16.0f);
}

void AudioMixer::SetLoop(AudioVoiceId id, bool loop) {
    std::lock_guard lock(mMutex);
    if (Slot* s = Find(id)) s->params.loop = loop;
}

bool AudioMixer::IsActive(AudioVoiceId id) const {
    std::lock_guard lock(mMutex);
    // A one-shot that ran out reads as active until SyncOut clears its slot at the end of that
    // pull.
    return Find(id) != nullptr;
}

bool AudioMixer::IsPlaying(AudioVoiceId id) const {
    std::lock_guard lock(mMutex);
    const Slot* s = Find(id);
    return s && !s->paused;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::count_if(mSlots.begin(), mSlots.end(), [](const Slot& s) { return s.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mMutex);
    mMaster = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mMutex);
    return mMaster;
}

int AudioMixer::sampleRate() const {
    std::lock_guard lock(mMutex);
    return mSampleRate;
}

void AudioMixer::SetTap(Tap tap, void* user) {
    std::lock_guard lock(mMutex);
    mTap = tap;
    mTapUser = user;
}

void AudioMixer::Tick(float unscaledSeconds) {
    {
        // The scope ends the lock before sampleRate() and Skip take it again: the mutex is not
        // recursive, so holding it would deadlock.
        std::array<AudioClipPtr, kReturnCapacity> released;
        std::lock_guard lock(mMutex);
        TakeReturned(released);
    }
    if (mDevice || unscaledSeconds <= 0) return;
    // The fraction is carried over so that time does not drift: 0.0167 s at 48000 Hz is 801.6
    // frames, of which 801 are skipped now and 0.6 is kept.
    mUnpulled += static_cast<double>(unscaledSeconds) * sampleRate();
    const int frames = static_cast<int>(mUnpulled);
    mUnpulled -= frames;
    Skip(frames);
}

// ---- The pulling side -----------------------------------------------------------------------

void AudioMixer::Configure(int rate) {
    // Replaces the filters and resets the limiter and the ducking, so SyncIn calls it just when
    // the rate differs.
    mRate = rate;
    mHighPassLeft = Biquad(Biquad::HighPass(rate, kHighPassHz));
    mHighPassRight = Biquad(Biquad::HighPass(rate, kHighPassHz));
    // A ceiling a little under the one promised: the detector looks at four points a sample, and
    // the wave between them can rise a few hundredths of a dB higher still.
    mLimiter.Reset(rate, DbToGain(kCeilingDb - 0.2f));
    // Share of the remaining distance covered per frame, such that about 63% is covered in the
    // given time. At 48000 Hz, 0.3 s is 14400 frames and the share about 0.00007.
    mPowerCoefficient = 1 - std::exp(-1.0 / (kBusySeconds * rate));
    mDuckFall = 1 - std::exp(-1.0 / (kDuckFallSeconds * rate));
    mDuckRise = 1 - std::exp(-1.0 / (kDuckRiseSeconds * rate));
    mEffectsPower = 0;
    mDuck = 1;
}

int AudioMixer::RampFrames(float seconds) const {
    // Zero or less picks the short ramp: 0.006 s at 48000 Hz is 288 frames. At least one frame
    // remains, so To does not turn the ramp into a jump.
    return std::max(1, static_cast<int>(std::lround((seconds > 0 ? seconds : kRampSeconds) * mRate)));
}

bool AudioMixer::HandBack(AudioClipPtr& clip) {
    if (!clip) return true;
    // When the list is full the voice keeps its clip and stays marked as ended, and a later sync
    // tries again. Called under mMutex.
    if (mReturnedCount == kReturnCapacity) return false;
    mReturned[static_cast<size_t>(mReturnedCount++)] = std::move(clip);
    return true;
}

void AudioMixer::Start(Voice& v, const Slot& s) {
    if (s.params.bus == AudioBus::Music) mMusicChanges.fetch_add(1, std::memory_order_relaxed);
    v.clip = s.clip;
    v.generation = s.generation;
    v.position = 0;
    v.sounding = true;
    v.ended = false;
    v.bus = s.params.bus;
    v.volume = s.params.volume;
    v.pan = s.params.pan;
    float l, r;
    PanGains(v.pan, v.clip->channels() == 2, l, r);
    // The side gains may jump because the fade starts at 0 and hides it.
    v.left.Jump(l * v.volume);
    v.right.Jump(r * v.volume);
    v.fade.Jump(0);
    v.equalPower = s.params.fadeIn >= kEqualPowerFrom;
    v.fade.To(1, RampFrames(s.params.fadeIn));
    v.loop = s.params.loop;
    // If the slot was paused before its first pull, Follow runs right after this, finds the fade
    // already at 0 and holds the voice silent at its first frame.
    v.paused = false;
    // A 44100 Hz clip on a 48000 Hz output moves 0.91875 clip frames per output frame at pitch 1.
    v.step = double(v.clip->sampleRate()) / mRate * s.params.pitch;
}

// Moves a voice that the game let go of onto a tail, where it fades out; with every tail busy
// the quietest one gives way.
void AudioMixer::Retire(Voice& v, float fadeSeconds) {
    if (!v.sounding) return;
    v.sounding = false;
    if (v.bus == AudioBus::Music) mMusicChanges.fetch_add(1, std::memory_order_relaxed);
    if (v.paused && v.fade.value <= 0) { // silent already
        v.ended = true;
        return;
    }
    Voice* tail = nullptr;
    for (Voice& t : mTailVoices)
        if (!t.sounding && !t.ended) {
            tail = &t;
            break;
        }
    if (!tail) {
        // The lowest fade value stands for the quietest tail; volume and pan are not considered.
        // Its clip must go back before the tail is overwritten, or the pulling thread might free
        // it.
        for (Voice& t : mTailVoices)
            if (t.sounding && (!tail || t.fade.value < tail->fade.value)) tail = &t;
        if (!tail || !HandBack(tail->clip)) {
            v.ended = true; // nowhere to fade: the rare cut
            return;
        }
    }
    *tail = std::move(v);
    tail->sounding = true;
    tail->ended = false;
    // MixVoice holds a paused voice at zero, whereas an unpaused one that reaches zero ends.
    // Clearing the flag lets the tail finish.
    tail->paused = false;
    // The shape changes before the ramp is set, so a voice stopped halfway through its fade-in
    // falls from the gain it had reached.
    SetShape(*tail, fadeSeconds >= kEqualPowerFrom);
    tail->fade.To(0, RampFrames(fadeSeconds));
    v.clip = nullptr; // moved, but say so
    v.ended = false;
}

void AudioMixer::Follow(Voice& v, const Slot& s) {
    // Ramps start just on a change. Restarting them at every pull would keep putting off their
    // end.
    if (s.params.volume != v.volume || s.params.pan != v.pan) {
        v.volume = s.params.volume;
        v.pan = s.params.pan;
        float l, r;
        PanGains(v.pan, v.clip->channels() == 2, l, r);
        v.left.To(l * v.volume, RampFrames(0));
        v.right.To(r * v.volume, RampFrames(0));
    }
    v.step = double(v.clip->sampleRate()) / mRate * s.params.pitch;
    v.loop = s.params.loop;
    if (s.paused != v.paused) {
        v.paused = s.paused;
        // Pause and resume use the short linear ramp, also when they interrupt a long fade-in,
        // which then does not continue.
        SetShape(v, false);
        v.fade.To(s.paused ? 0.0f : 1.0f, RampFrames(0));
    }
}

void AudioMixer::SyncIn() {
    std::lock_guard lock(mMutex);
    if (mSampleRate != mRate) Configure(mSampleRate);
    // Copied under the lock so that Master can call the tap without holding it.
    mPullTap = mTap;
    mPullTapUser = mTapUser;
    // A change of the master gain is ramped only while something sounds: the first sound after
    // the listener went off must not come through for a ramp's length.
    const float master = mMaster * AudioListener::Gain();
    const auto sounding = [](const Voice& v) { return v.sounding; };
    if (std::any_of(mVoices.begin(), mVoices.end(), sounding) ||
        std::any_of(mTailVoices.begin(), mTailVoices.end(), sounding))
        mMasterGain.To(master, RampFrames(0));
    else
        mMasterGain.Jump(master);
    for (int i = 0; i < kVoices; ++i) {
        Slot& s = mSlots[static_cast<size_t>(i)];
        Voice& v = mVoices[static_cast<size_t>(i)];
        if (v.ended && !HandBack(v.clip)) continue; // no room to give it back yet: next pull
        v.ended = false;
        if (v.generation != s.generation) {
            // A new sound here; the one before (if we still hear it) fades out elsewhere.
            Retire(v, s.stopFade);
            if (v.ended) {
                // On failure the voice keeps its old generation, so the next pull comes back to
                // this change and the new sound starts then.
                if (!HandBack(v.clip)) continue;
                v.ended = false;
            }
            v.generation = s.generation;
            // A sound played and stopped between two pulls is inactive here and is not started.
            if (s.active) Start(v, s);
        } else if (v.sounding && !s.active) {
            Retire(v, s.stopFade);
        }
        // Retire may have ended the voice on the spot, because it was paused and silent or found
        // no tail.
        if (v.ended && HandBack(v.clip)) v.ended = false;
        if (v.sounding) Follow(v, s);
    }
    for (Voice& t : mTailVoices)
        if (t.ended && HandBack(t.clip)) t.ended = false;
}

void AudioMixer::SyncOut() {
    std::lock_guard lock(mMutex);
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = mVoices[static_cast<size_t>(i)];
        if (!v.ended) continue;
        Slot& s = mSlots[static_cast<size_t>(i)];
        // The game may have put a new sound in this slot while the block was mixed. The
        // generations then differ, and clearing `active` would stop that new sound.
        if (s.generation == v.generation) s.active = false; // a one-shot ran out
        if (HandBack(v.clip)) v.ended = false;
    }
    for (Voice& t : mTailVoices)
        if (t.ended && HandBack(t.clip)) t.ended = false;
}

void AudioMixer::MixVoice(Voice& v, float* bus, int frames) {
    const AudioClip& clip = *v.clip;
    const auto n = static_cast<double>(clip.frames());
    const size_t last = clip.frames() - 1;
    const float* s = clip.samples().data();
    const bool stereo = clip.channels() == 2;
    // Whole-frame steps read the samples as they are; others interpolate (cubic).
    const bool exact = v.step == 1.0 && v.position == std::floor(v.position);
    for (int i = 0; i < frames; ++i) {
        if (v.paused && !v.fade.moving() && v.fade.value <= 0) return; // held where it is
        // Read before Next, which clears moving() on the last step. At rest the fade is 0 or 1,
        // where the linear and the sine curve agree.
        const bool fading = v.fade.moving();
        const float fade = v.fade.Next();
        const float shaped = v.equalPower && fading ? std::sin(fade * std::numbers::pi_v<float> / 2) : fade;
        const float gl = v.left.Next() * shaped, gr = v.right.Next() * shaped;
        const auto i1 = static_cast<size_t>(v.position);
        float l, r;
        if (exact) {
            l = stereo ? s[2 * i1] : s[i1];
            r = stereo ? s[2 * i1 + 1] : l;
        } else {
            const float t = static_cast<float>(v.position - static_cast<double>(i1));
            // Fetches a neighbour that may lie outside the clip. In a loop of 100 frames, -1 reads
            // frame 99 and 101 reads frame 1; a one-shot repeats its edge frame.
            auto at = [&](size_t from, ptrdiff_t d, int c) {
                ptrdiff_t j = static_cast<ptrdiff_t>(from) + d;
                if (j < 0) j = v.loop ? j + static_cast<ptrdiff_t>(last) + 1 : 0;
                if (j > static_cast<ptrdiff_t>(last))
                    j = v.loop ? j - static_cast<ptrdiff_t>(last) - 1 : static_cast<ptrdiff_t>(last);
                return stereo ? s[2 * static_cast<size_t>(j) + static_cast<size_t>(c)]
                              : s[static_cast<size_t>(j)];
            };
            l = Hermite(at(i1, -1, 0), at(i1, 0, 0), at(i1, 1, 0), at(i1, 2, 0), t);
            r = stereo ? Hermite(at(i1, -1, 1), at(i1, 0, 1), at(i1, 1, 1), at(i1, 2, 1), t) : l;
        }
        bus[2 * i] += l * gl;
        bus[2 * i + 1] += r * gr;
        v.position += v.step;
        if (v.position >= n) {
            if (!v.loop) {
                v.sounding = false;
                v.ended = true;
                return;
            }
            // Keeps the fraction, so the loop stays in time: in a clip of 100 frames, 100.5 goes
            // on at 0.5.
            v.position = std::fmod(v.position, n);
        }
        if (!v.paused && !v.fade.moving() && v.fade.value <= 0) { // a fade-out reached silence
            v.sounding = false;
            v.ended = true;
            return;
        }
    }
}

void AudioMixer::SkipVoice(Voice& v, int frames) {
    // The fade is stepped before it is tested below, so a voice that has just started from 0 is
    // not taken for one that faded out.
    const int ramp = std::min(frames, v.fade.left);
    for (int i = 0; i < ramp; ++i) v.fade.Next();
    v.left.Jump(v.left.target);
    v.right.Jump(v.right.target);
    // A pause whose ramp ends within this skip leaves the position unchanged.
    if (v.paused && v.fade.value <= 0) return;
    if (!v.paused && v.fade.value <= 0) {
        v.sounding = false;
        v.ended = true;
        return;
    }
    const auto n = static_cast<double>(v.clip->frames());
    v.position += v.step * frames;
    if (v.position < n) return;
    if (!v.loop) {
        v.sounding = false;
        v.ended = true;
        return;
    }
    // One skip can pass the end of a short loop several times; the remainder covers that as well.
    v.position = std::fmod(v.position, n);
}

void AudioMixer::Master(float* out, int frames) {
    // -4 dB is a gain of about 0.63.
    const double full = DbToGain(kDuckDb);
    for (int i = 0; i < frames; ++i) {
        const double el = mEffects[2 * static_cast<size_t>(i)], er = mEffects[2 * static_cast<size_t>(i) + 1];
        // Runs on the effects before the master gain, so turning the game down does not change how
        // much the music ducks.
        mEffectsPower += (0.5 * (el * el + er * er) - mEffectsPower) * mPowerCoefficient;
        // An RMS of 0.075 lies halfway between the thresholds: busy is 0.5 and the target gain
        // about 0.82.
        const double busy =
            std::clamp((std::sqrt(mEffectsPower) - kBusyFrom) / (kBusyFull - kBusyFrom), 0.0, 1.0);
        const double target = 1 - (1 - full) * busy;
        // Going down uses the quick rate and coming back the slow one, so the music does not pump
        // between hits.
        mDuck += (target - mDuck) * (target < mDuck ? mDuckFall : mDuckRise);
        mMusic[2 * static_cast<size_t>(i)] *= static_cast<float>(mDuck);
        mMusic[2 * static_cast<size_t>(i) + 1] *= static_cast<float>(mDuck);
    }
    if (mPullTap) mPullTap(mPullTapUser, mMusic.data(), mEffects.data(), frames);
    for (int i = 0; i < frames; ++i) {
        const float gain = mMasterGain.Next();
        const auto k = 2 * static_cast<size_t>(i);
        auto l = static_cast<float>(mHighPassLeft.Process((mMusic[k] + mEffects[k]) * gain));
        auto r = static_cast<float>(mHighPassRight.Process((mMusic[k + 1] + mEffects[k + 1]) * gain));
        // The limiter comes last, because any gain or filter after it could lift the peaks over
        // the ceiling again.
        mLimiter.Process(l, r);
        out[k] = l;
        out[k + 1] = r;
    }
    mHighPassLeft.Settle();
    mHighPassRight.Settle();
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Wishes are taken up once per pull. The loop then works in blocks that fit the bus buffers:
    // 600 frames become 256, 256 and 88.
    SyncIn();
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        std::fill(mMusic.begin(), mMusic.begin() + 2 * n, 0.0f);
        std::fill(mEffects.begin(), mEffects.begin() + 2 * n, 0.0f);
        for (Voice& v : mVoices)
            if (v.sounding) MixVoice(v, v.bus == AudioBus::Music ? mMusic.data() : mEffects.data(), n);
        for (Voice& t : mTailVoices)
            if (t.sounding) MixVoice(t, t.bus == AudioBus::Music ? mMusic.data() : mEffects.data(), n);
        Master(out + 2 * static_cast<size_t>(done), n);
        done += n;
    }
    SyncOut();
}

void AudioMixer::Skip(int frames) {
    if (frames <= 0) return;
    // Uses the pulling side's voices without a lock around them, so it must not run while a device
    // pulls; Tick returns early when one is attached.
    SyncIn();
    for (Voice& v : mVoices)
        if (v.sounding) SkipVoice(v, frames);
    for (Voice& t : mTailVoices)
        if (t.sounding) {
            t.sounding = false; // no one hears a fade that no device plays
            t.ended = true;
        }
    // Brings the master ramp forward by the same time, stopping as soon as it has arrived.
    for (int i = 0; i < frames && mMasterGain.moving(); ++i) mMasterGain.Next();
    SyncOut();
}

} // namespace eng
