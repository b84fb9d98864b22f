#include "game/audio/SoundBank.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>
#include <system_error>
#include <vector>

#include "engine/audio/AudioMeter.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/Limiter.hpp"
#include "engine/audio/StepSequencer.hpp"
#include "engine/audio/Synth.hpp"
#include "game/audio/SoundPatches.hpp"

namespace {

using Tone = eng::Synth::Tone;

// The highest true peak of any clip.
constexpr double kPeak = 0.97;

Tone ToneOf(const SoundPatches::Layer& l) {
    Tone t;
    t.wave = l.wave;
    t.frequency = l.hz;
    t.endFrequency = l.toHz;
    t.held = l.held;
    t.volume = l.volume;
    t.duty = l.duty;
    t.lowPass = l.lowPass;
    t.seed = l.seed;
    t.envelope = {l.attack, l.decay, l.sustain, l.release};
    t.start = l.start;
    return t;
}

void AddRun(const SoundPatches::Run& run, std::vector<Tone>& tones) {
    const auto count =
        static_cast<int>(std::count_if(run.notes.begin(), run.notes.end(), [](int n) { return n > 0; }));
    for (int i = 0; i < count; ++i) {
        const bool final = i == count - 1;
        Tone t;
        t.wave = run.wave;
        t.frequency = eng::Synth::NoteFrequency(run.notes[static_cast<size_t>(i)]);
        t.held = final ? run.last : run.spacing * 0.8f;
        t.volume = run.volume;
        t.duty = run.duty;
        t.lowPass = run.lowPass;
        t.envelope = {0.002f, 0.04f, 0.6f, final ? run.last : 0.04f};
        t.start = run.spacing * static_cast<float>(i);
        tones.push_back(t);
    }
}

// Scales a mono effect so that its loudest moment has the loudness asked for. A peak that would
// pass full scale holds the scale back (the effect is then a little quieter).
eng::AudioClipPtr NormalisedEffect(std::string_view name, std::vector<float> s, double lufs, int rate) {
    const double now = eng::AudioMeter::MaxMomentaryLoudness(s, 1, rate);
    if (now > eng::AudioMeter::kSilence) {
        const double peak = eng::AudioMeter::TruePeak(s, 1, 16);
        const double gain = std::min(std::pow(10.0, (lufs - now) / 20), kPeak / std::max(peak, 1e-9));
        for (float& x : s) x = static_cast<float>(x * gain);
    }
    return eng::AudioClip::Make(std::string(name), rate, 1, std::move(s));
}

// Brings a music loop to its loudness as a mastering engineer would: the offset taken away (a
// loop has no edges, so it simply can be), the whole scaled to the loudness, and the few peaks
// that would then pass full scale limited. The limiter runs round the loop, so its start hears
// the end before it and the seam stays whole.
eng::AudioClipPtr MasteredLoop(std::string_view name, std::vector<float> s, double lufs, int rate) {
    const size_t n = s.size();
    if (n == 0) return eng::AudioClip::Make(std::string(name), rate, 1, std::move(s));
    double mean = 0;
    for (float x : s) mean += x;
    mean /= double(n);
    for (float& x : s) x = static_cast<float>(x - mean);
    // Twice at most: limiting takes a little loudness away, which a second round gives back.
    for (int round = 0; round < 2; ++round) {
        const double now = eng::AudioMeter::IntegratedLoudness(s, 1, rate);
        if (now <= eng::AudioMeter::kSilence) break;
        const double gain = std::pow(10.0, (lufs - now) / 20);
        if (std::fabs(gain - 1) < 0.01) break;
        float peak = 0;
        for (float& x : s) {
            x = static_cast<float>(x * gain);
            peak = std::max(peak, std::fabs(x));
        }
        // Between samples a wave of music rises hardly ever 3 dB over them: well under, no limiting.
        if (peak * std::numbers::sqrt2 <= kPeak) break;
        eng::Limiter limiter;
        limiter.Reset(rate, static_cast<float>(kPeak));
        const auto late = static_cast<size_t>(limiter.latency());
        const size_t warm =
            std::min(n, static_cast<size_t>(rate)); // the release forgets in well under a second
        std::vector<float> out(n);
        for (size_t i = 0; i < warm + n + late; ++i) {
            float l = s[(i + n - warm) % n], r = l;
            limiter.Process(l, r);
            // What comes out is what went in `late` frames before.
            if (i >= warm + late) out[(i - warm - late) % n] = l;
        }
        s = std::move(out);
    }
    return eng::AudioClip::Make(std::string(name), rate, 1, std::move(s));
}

eng::AudioClipPtr MakeEffect(const SoundPatches::Effect& patch, int rate) {
    std::vector<Tone> tones;
    if (patch.run) AddRun(*patch.run, tones);
    for (const SoundPatches::Layer& l : patch.layers) tones.push_back(ToneOf(l));
    std::vector<float> samples;
    for (const Tone& t : tones) eng::Synth::Render(t, rate, samples);
    return NormalisedEffect(patch.name, std::move(samples), SoundBank::kMusicLoudness + patch.level, rate);
}

eng::AudioClipPtr MakeMusic(const SoundPatches::Piece& piece, int rate) {
    eng::StepSequencer seq;
    seq.bpm = piece.bpm;
    seq.stepsPerBeat = 4;
    for (const SoundPatches::Track& track : piece.tracks) {
        eng::StepSequencer::Track t;
        t.instrument = ToneOf(track.instrument);
        t.gate = track.gate;
        for (int bar = 0; bar < SoundPatches::kBars; ++bar) {
            const std::span<const int> pattern = track.bars[static_cast<size_t>(bar)];
            const int root = track.roots[static_cast<size_t>(bar)];
            for (int s = 0; s < SoundPatches::kStepsPerBar; ++s) {
                const int offset =
                    pattern.empty() ? SoundPatches::kRest : pattern[static_cast<size_t>(s) % pattern.size()];
                t.steps.push_back(offset == SoundPatches::kRest ? eng::StepSequencer::kRest : root + offset);
            }
        }
        seq.tracks.push_back(std::move(t));
    }
    const eng::AudioClipPtr raw = seq.Render(std::string(piece.name), rate);
    return MasteredLoop(piece.name, raw->samples(), SoundBank::kMusicLoudness, rate);
}

// The one bank of the process, and the work that makes it.
struct Shelf {
    std::mutex mutex;
    std::future<void> making;
    std::unique_ptr<SoundBank> bank;
    std::atomic<const SoundBank*> ready{nullptr};
};

Shelf& TheShelf() {
    static Shelf shelf;
    return shelf;
}

} // namespace

std::string_view SoundBank::EffectName(Effect e) {
    const auto i = static_cast<size_t>(e);
    return i < SoundPatches::Effects().size() ? SoundPatches::Effects()[i].name : "";
}

float SoundBank::EffectLevel(Effect e) {
    const auto i = static_cast<size_t>(e);
    return i < SoundPatches::Effects().size() ? SoundPatches::Effects()[i].level : 0.0f;
}

std::string_view SoundBank::MusicName(Music m) {
    const auto i = static_cast<size_t>(m);
    return i < SoundPatches::Music().size() ? SoundPatches::Music()[i].name : "";
}

void SoundBank::StartMaking(int sampleRate) {
    Shelf& shelf = TheShelf();
    std::lock_guard lock(shelf.mutex);
    if (shelf.ready.load() || shelf.making.valid()) return;
    auto make = [&shelf, sampleRate] {
        auto bank = std::make_unique<SoundBank>(sampleRate);
        shelf.ready.store(bank.get(), std::memory_order_release);
        shelf.bank = std::move(bank);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    make(); // a browser build without threads makes it here and now
#else
    try {
        shelf.making = std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        make(); // no thread to be had
    }
#endif
}

const SoundBank* SoundBank::Ready() {
    return TheShelf().ready.load(std::memory_order_acquire);
}

const SoundBank& SoundBank::Shared() {
    StartMaking(eng::AudioMixer::Default().sampleRate());
    Shelf& shelf = TheShelf();
    {
        std::lock_guard lock(shelf.mutex);
        if (shelf.making.valid()) shelf.making.wait();
    }
    return *Ready();
}

SoundBank::SoundBank(int sampleRate) : mSampleRate(sampleRate > 0 ? sampleRate : 48000) {
    const auto began = std::chrono::steady_clock::now();
    const auto effects = SoundPatches::Effects();
    for (int i = 0; i < kEffects && static_cast<size_t>(i) < effects.size(); ++i)
        mEffects[static_cast<size_t>(i)] = MakeEffect(effects[static_cast<size_t>(i)], mSampleRate);
    const auto pieces = SoundPatches::Music();
    for (int i = 0; i < kMusic && static_cast<size_t>(i) < pieces.size(); ++i)
        mMusic[static_cast<size_t>(i)] = MakeMusic(pieces[static_cast<size_t>(i)], mSampleRate);
    mMakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}
