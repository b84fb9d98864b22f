#include "game/audio/SoundBank.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/audio/StepSequencer.hpp"
#include "engine/audio/Synth.hpp"

namespace {

using Tone = eng::Synth::Tone;
using Wave = eng::Synth::Wave;
using Envelope = eng::Synth::Envelope;
using Track = eng::StepSequencer::Track;
constexpr int kRest = eng::StepSequencer::kRest;
constexpr int kHit = eng::StepSequencer::kHit;
constexpr int kStepsPerBar = 16;

Envelope Env(float attack, float decay, float sustain, float release) {
    return Envelope{attack, decay, sustain, release};
}

float Note(int midi) {
    return eng::Synth::NoteFrequency(midi);
}

// Effects are brought to one common peak so that their loudness is set in one place: the volume
// of each effect's player.
eng::AudioClipPtr Normalised(std::string name, std::vector<float> samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
    return eng::AudioClip::Make(std::move(name), SoundBank::kSampleRate, 1, std::move(samples));
}

eng::AudioClipPtr MakeEffect(std::string_view name, std::initializer_list<Tone> layers) {
    std::vector<float> samples;
    for (const Tone& t : layers) eng::Synth::Render(t, SoundBank::kSampleRate, samples);
    return Normalised(std::string(name), std::move(samples), 0.8f);
}

// A quick rising run of notes, the last one held: the "something good happened" gesture.
std::vector<Tone> Run(Wave wave, std::initializer_list<int> notes, float spacing, float last, float volume,
                      float duty = 0.5f, float lowPass = 0) {
    std::vector<Tone> run;
    int i = 0;
    const int n = static_cast<int>(notes.size());
    for (int midi : notes) {
        const bool final = i == n - 1;
        run.push_back(Tone{.wave = wave,
                           .frequency = Note(midi),
                           .held = final ? last : spacing * 0.8f,
                           .volume = volume,
                           .duty = duty,
                           .lowPass = lowPass,
                           .envelope = Env(0.002f, 0.04f, 0.6f, final ? last : 0.04f),
                           .start = spacing * static_cast<float>(i)});
        ++i;
    }
    return run;
}

eng::AudioClipPtr Layered(std::string_view name, std::vector<Tone> layers, std::initializer_list<Tone> more) {
    layers.insert(layers.end(), more.begin(), more.end());
    std::vector<float> samples;
    for (const Tone& t : layers) eng::Synth::Render(t, SoundBank::kSampleRate, samples);
    return Normalised(std::string(name), std::move(samples), 0.8f);
}

// One note per bar, struck on its first step; the rest of the bar is silent (the note is held by its gate).
std::vector<int> Held(std::initializer_list<int> perBar) {
    std::vector<int> steps(perBar.size() * kStepsPerBar, kRest);
    size_t bar = 0;
    for (int n : perBar) steps[bar++ * kStepsPerBar] = n;
    return steps;
}

// One bar of `pattern` per bar root, each entry an offset from the root (kRest stays a rest).
std::vector<int> PerBar(std::initializer_list<int> roots, const std::vector<int>& pattern) {
    std::vector<int> steps;
    for (int root : roots)
        for (int s = 0; s < kStepsPerBar; ++s) {
            const int p = pattern[static_cast<size_t>(s) % pattern.size()];
            steps.push_back(p == kRest ? kRest : root + p);
        }
    return steps;
}

std::vector<int> Drum(std::initializer_list<int> hitsInBar) {
    std::vector<int> steps(kStepsPerBar, kRest);
    for (int s : hitsInBar) steps[static_cast<size_t>(s)] = kHit;
    return steps; // a short track repeats under the longer ones
}

eng::AudioClipPtr MakeMusic(std::string_view name, const eng::StepSequencer& seq) {
    eng::AudioClipPtr raw = seq.Render(std::string(name), SoundBank::kSampleRate);
    return Normalised(std::string(name), raw->samples(), 0.85f);
}

eng::AudioClipPtr Title() {
    // Calm hangar: a soft pad over Am – F – C – G, a plucked arpeggio and a whisper of hi-hat.
    eng::StepSequencer seq;
    seq.bpm = 84;
    seq.stepsPerBeat = 4;
    const Tone pad{
        .wave = Wave::Triangle, .volume = 0.2f, .lowPass = 1400, .envelope = Env(0.35f, 0.5f, 0.7f, 0.6f)};
    seq.tracks.push_back(Track{pad, Held({57, 57, 55, 55}), 15});
    seq.tracks.push_back(Track{pad, Held({60, 60, 60, 59}), 15});
    seq.tracks.push_back(Track{pad, Held({64, 65, 64, 62}), 15});
    const Tone bass{.wave = Wave::Sine, .volume = 0.35f, .envelope = Env(0.01f, 0.25f, 0.6f, 0.3f)};
    seq.tracks.push_back(Track{bass,
                               PerBar({45, 41, 48, 43}, {0, kRest, kRest, kRest, kRest, kRest, kRest, kRest,
                                                         7, kRest, kRest, kRest, kRest, kRest, kRest, kRest}),
                               6});
    const Tone pluck{.wave = Wave::Triangle,
                     .volume = 0.12f,
                     .lowPass = 2600,
                     .envelope = Env(0.004f, 0.15f, 0.2f, 0.25f)};
    // Chord tones an octave up, in eighths: root, fifth, third, fifth, octave, fifth, third, fifth.
    seq.tracks.push_back(Track{pluck,
                               PerBar({69, 65, 72, 67}, {0, kRest, 7, kRest, 3, kRest, 7, kRest, 12, kRest, 7,
                                                         kRest, 3, kRest, 7, kRest}),
                               1.6f});
    // The arpeggio's thirds follow the chord: minor on A, major elsewhere.
    auto& arp = seq.tracks.back().steps;
    for (size_t s = 0; s < arp.size(); ++s)
        if (s >= kStepsPerBar && arp[s] != kRest && (s % 8) == 4) arp[s] += 1;
    const Tone hat{.wave = Wave::Noise,
                   .frequency = 9000,
                   .volume = 0.035f,
                   .lowPass = 7000,
                   .envelope = Env(0.001f, 0.02f, 0.1f, 0.03f)};
    seq.tracks.push_back(Track{hat, Drum({2, 6, 10, 14}), 0.2f});
    return MakeMusic(SoundBank::MusicName(SoundBank::Music::Title), seq);
}

eng::AudioClipPtr Game() {
    // Driving battle: four on the floor, a pumping square bass, a sixteenth arpeggio over
    // Am – F – G – E.
    eng::StepSequencer seq;
    seq.bpm = 138;
    seq.stepsPerBeat = 4;
    const Tone kick{.wave = Wave::Sine,
                    .frequency = 150,
                    .endFrequency = 45,
                    .volume = 0.6f,
                    .envelope = Env(0.001f, 0.08f, 0.5f, 0.05f)};
    seq.tracks.push_back(Track{kick, Drum({0, 4, 8, 12}), 0.9f});
    const Tone snare{.wave = Wave::Noise,
                     .frequency = 7000,
                     .volume = 0.25f,
                     .lowPass = 5000,
                     .envelope = Env(0.001f, 0.05f, 0.3f, 0.08f)};
    seq.tracks.push_back(Track{snare, Drum({4, 12}), 0.5f});
    const Tone hat{.wave = Wave::Noise,
                   .frequency = 12000,
                   .volume = 0.06f,
                   .lowPass = 9000,
                   .envelope = Env(0.001f, 0.02f, 0.1f, 0.02f)};
    seq.tracks.push_back(Track{hat, Drum({2, 6, 10, 14}), 0.25f});
    const Tone bass{.wave = Wave::Square,
                    .volume = 0.28f,
                    .duty = 0.25f,
                    .lowPass = 700,
                    .envelope = Env(0.003f, 0.08f, 0.6f, 0.05f)};
    seq.tracks.push_back(Track{bass, PerBar({45, 41, 43, 40}, {0, kRest, 12, kRest}), 0.7f});
    const Tone lead{.wave = Wave::Square,
                    .volume = 0.09f,
                    .duty = 0.5f,
                    .lowPass = 2200,
                    .envelope = Env(0.003f, 0.05f, 0.5f, 0.05f)};
    std::vector<int> arp = PerBar({69, 65, 67, 64}, {0, 7, 12, 7, 3, 7, 12, 15});
    // Thirds by chord: A minor, F and G major, E major (the pull back to A).
    for (size_t s = 0; s < arp.size(); ++s) {
        const size_t bar = s / kStepsPerBar, at = s % 8;
        if (bar > 0 && (at == 4 || at == 7)) arp[s] += 1;
    }
    seq.tracks.push_back(Track{lead, arp, 0.6f});
    const Tone pad{
        .wave = Wave::Saw, .volume = 0.07f, .lowPass = 900, .envelope = Env(0.05f, 0.3f, 0.7f, 0.2f)};
    seq.tracks.push_back(Track{pad, Held({57, 57, 59, 56}), 15.5f});
    seq.tracks.push_back(Track{pad, Held({64, 65, 62, 64}), 15.5f});
    return MakeMusic(SoundBank::MusicName(SoundBank::Music::Game), seq);
}

} // namespace

std::string_view SoundBank::EffectName(Effect e) {
    switch (e) {
    case Effect::Click:
        return "click";
    case Effect::Machin:
        return "grade_up";
    case Effect::Attack:
        return "hit";
    case Effect::SkillUp:
        return "skill_up";
    case Effect::DestroyEnemy:
        return "enemy_destroyed";
    case Effect::FlightUnlock:
        return "flight_unlock";
    case Effect::MenuPop:
        return "window_pop";
    case Effect::Heal:
        return "skill_heal";
    case Effect::Laser:
        return "skill_laser";
    case Effect::Summon:
        return "skill_summon";
    case Effect::Shield:
        return "skill_shield";
    case Effect::Dash:
        return "skill_dash";
    case Effect::Bomb:
        return "skill_bomb";
    case Effect::CoinGet:
        return "coin";
    case Effect::Skill:
        return "skill";
    case Effect::LevelUp:
        return "level_up";
    case Effect::Explosion:
        return "explosion";
    case Effect::Count:
        break;
    }
    return "";
}

std::string_view SoundBank::MusicName(Music m) {
    return m == Music::Title ? "title" : "game";
}

const SoundBank& SoundBank::Shared() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    const auto began = std::chrono::steady_clock::now();
    auto set = [&](Effect e, eng::AudioClipPtr clip) { mEffects[static_cast<size_t>(e)] = std::move(clip); };
    auto name = [](Effect e) { return EffectName(e); };

    set(Effect::Click, MakeEffect(name(Effect::Click), {Tone{.wave = Wave::Triangle,
                                                             .frequency = 1400,
                                                             .endFrequency = 1000,
                                                             .held = 0.015f,
                                                             .volume = 0.6f,
                                                             .envelope = Env(0.001f, 0.01f, 0.6f, 0.03f)},
                                                        Tone{.wave = Wave::Sine,
                                                             .frequency = 2800,
                                                             .held = 0.01f,
                                                             .volume = 0.2f,
                                                             .envelope = Env(0.001f, 0.005f, 0.5f, 0.02f)}}));
    // A dull knock rather than a crack: it is heard every time the player is hit.
    set(Effect::Attack,
        MakeEffect(name(Effect::Attack), {Tone{.wave = Wave::Noise,
                                               .frequency = 6000,
                                               .held = 0.03f,
                                               .volume = 0.5f,
                                               .lowPass = 2200,
                                               .seed = 11,
                                               .envelope = Env(0.001f, 0.02f, 0.4f, 0.05f)},
                                          Tone{.wave = Wave::Square,
                                               .frequency = 260,
                                               .endFrequency = 90,
                                               .held = 0.07f,
                                               .volume = 0.35f,
                                               .duty = 0.3f,
                                               .lowPass = 1400,
                                               .envelope = Env(0.001f, 0.03f, 0.6f, 0.04f)}}));
    set(Effect::Machin,
        Layered(name(Effect::Machin), Run(Wave::Square, {67, 71, 74, 79}, 0.07f, 0.22f, 0.3f, 0.25f, 3000),
                {Tone{.wave = Wave::Triangle,
                      .frequency = Note(91),
                      .held = 0.2f,
                      .volume = 0.12f,
                      .envelope = Env(0.02f, 0.1f, 0.5f, 0.2f),
                      .start = 0.21f}}));
    set(Effect::SkillUp, MakeEffect(name(Effect::SkillUp), {Tone{.wave = Wave::Triangle,
                                                                 .frequency = 880,
                                                                 .endFrequency = 1320,
                                                                 .held = 0.08f,
                                                                 .volume = 0.5f,
                                                                 .envelope = Env(0.002f, 0.04f, 0.7f, 0.06f)},
                                                            Tone{.wave = Wave::Sine,
                                                                 .frequency = 1760,
                                                                 .held = 0.06f,
                                                                 .volume = 0.25f,
                                                                 .envelope = Env(0.002f, 0.03f, 0.6f, 0.1f),
                                                                 .start = 0.06f}}));
    // A boom with a bright two-note ping on top: the kill is a reward, not only a blast.
    set(Effect::DestroyEnemy,
        MakeEffect(name(Effect::DestroyEnemy), {Tone{.wave = Wave::Noise,
                                                     .frequency = 5000,
                                                     .endFrequency = 800,
                                                     .held = 0.18f,
                                                     .volume = 0.5f,
                                                     .lowPass = 1800,
                                                     .seed = 23,
                                                     .envelope = Env(0.002f, 0.08f, 0.5f, 0.2f)},
                                                Tone{.wave = Wave::Sine,
                                                     .frequency = 160,
                                                     .endFrequency = 45,
                                                     .held = 0.2f,
                                                     .volume = 0.6f,
                                                     .envelope = Env(0.002f, 0.1f, 0.6f, 0.15f)},
                                                Tone{.wave = Wave::Square,
                                                     .frequency = Note(88),
                                                     .held = 0.05f,
                                                     .volume = 0.14f,
                                                     .lowPass = 4000,
                                                     .envelope = Env(0.001f, 0.03f, 0.6f, 0.04f),
                                                     .start = 0.03f},
                                                Tone{.wave = Wave::Square,
                                                     .frequency = Note(93),
                                                     .held = 0.06f,
                                                     .volume = 0.14f,
                                                     .lowPass = 4000,
                                                     .envelope = Env(0.001f, 0.03f, 0.6f, 0.12f),
                                                     .start = 0.09f}}));
    set(Effect::FlightUnlock, Layered(name(Effect::FlightUnlock),
                                      Run(Wave::Square, {72, 76, 79, 84}, 0.09f, 0.3f, 0.22f, 0.5f, 3500),
                                      {Tone{.wave = Wave::Triangle,
                                            .frequency = Note(60),
                                            .held = 0.35f,
                                            .volume = 0.3f,
                                            .envelope = Env(0.01f, 0.2f, 0.6f, 0.25f),
                                            .start = 0.27f},
                                       Tone{.wave = Wave::Triangle,
                                            .frequency = Note(67),
                                            .held = 0.35f,
                                            .volume = 0.2f,
                                            .envelope = Env(0.01f, 0.2f, 0.6f, 0.25f),
                                            .start = 0.27f}}));
    set(Effect::MenuPop,
        MakeEffect(name(Effect::MenuPop), {Tone{.wave = Wave::Sine,
                                                .frequency = 420,
                                                .endFrequency = 880,
                                                .held = 0.06f,
                                                .volume = 0.6f,
                                                .envelope = Env(0.002f, 0.03f, 0.7f, 0.06f)},
                                           Tone{.wave = Wave::Triangle,
                                                .frequency = 840,
                                                .endFrequency = 1760,
                                                .held = 0.05f,
                                                .volume = 0.15f,
                                                .envelope = Env(0.002f, 0.03f, 0.6f, 0.05f)}}));
    set(Effect::Heal, MakeEffect(name(Effect::Heal), {Tone{.wave = Wave::Sine,
                                                           .frequency = Note(72),
                                                           .endFrequency = Note(84),
                                                           .held = 0.3f,
                                                           .volume = 0.45f,
                                                           .envelope = Env(0.03f, 0.1f, 0.7f, 0.2f)},
                                                      Tone{.wave = Wave::Sine,
                                                           .frequency = Note(79),
                                                           .endFrequency = Note(91),
                                                           .held = 0.25f,
                                                           .volume = 0.25f,
                                                           .envelope = Env(0.03f, 0.1f, 0.7f, 0.2f),
                                                           .start = 0.08f},
                                                      Tone{.wave = Wave::Triangle,
                                                           .frequency = Note(96),
                                                           .held = 0.12f,
                                                           .volume = 0.1f,
                                                           .envelope = Env(0.01f, 0.05f, 0.6f, 0.2f),
                                                           .start = 0.18f}}));
    set(Effect::Laser, MakeEffect(name(Effect::Laser), {Tone{.wave = Wave::Square,
                                                             .frequency = 2000,
                                                             .endFrequency = 350,
                                                             .held = 0.22f,
                                                             .volume = 0.35f,
                                                             .duty = 0.25f,
                                                             .lowPass = 5000,
                                                             .envelope = Env(0.002f, 0.05f, 0.7f, 0.08f)},
                                                        Tone{.wave = Wave::Saw,
                                                             .frequency = 1000,
                                                             .endFrequency = 175,
                                                             .held = 0.22f,
                                                             .volume = 0.2f,
                                                             .lowPass = 3000,
                                                             .envelope = Env(0.002f, 0.05f, 0.7f, 0.08f)}}));
    set(Effect::Summon, Layered(name(Effect::Summon), Run(Wave::Triangle, {69, 76, 81}, 0.06f, 0.15f, 0.45f),
                                {Tone{.wave = Wave::Noise,
                                      .frequency = 2000,
                                      .endFrequency = 6000,
                                      .held = 0.25f,
                                      .volume = 0.15f,
                                      .lowPass = 1500,
                                      .seed = 31,
                                      .envelope = Env(0.08f, 0.1f, 0.5f, 0.1f)}}));
    // Two sines a few hertz apart beat slowly: the shimmer of a force field.
    set(Effect::Shield, MakeEffect(name(Effect::Shield), {Tone{.wave = Wave::Sine,
                                                               .frequency = 330,
                                                               .endFrequency = 660,
                                                               .held = 0.25f,
                                                               .volume = 0.45f,
                                                               .envelope = Env(0.02f, 0.1f, 0.8f, 0.2f)},
                                                          Tone{.wave = Wave::Sine,
                                                               .frequency = 336,
                                                               .endFrequency = 672,
                                                               .held = 0.25f,
                                                               .volume = 0.3f,
                                                               .envelope = Env(0.02f, 0.1f, 0.8f, 0.2f)},
                                                          Tone{.wave = Wave::Triangle,
                                                               .frequency = 990,
                                                               .endFrequency = 1320,
                                                               .held = 0.25f,
                                                               .volume = 0.1f,
                                                               .envelope = Env(0.02f, 0.1f, 0.8f, 0.2f)}}));
    set(Effect::Dash, MakeEffect(name(Effect::Dash), {Tone{.wave = Wave::Noise,
                                                           .frequency = 1500,
                                                           .endFrequency = 9000,
                                                           .held = 0.15f,
                                                           .volume = 0.45f,
                                                           .lowPass = 3500,
                                                           .seed = 41,
                                                           .envelope = Env(0.01f, 0.05f, 0.7f, 0.1f)},
                                                      Tone{.wave = Wave::Sine,
                                                           .frequency = 180,
                                                           .endFrequency = 720,
                                                           .held = 0.15f,
                                                           .volume = 0.35f,
                                                           .envelope = Env(0.01f, 0.05f, 0.7f, 0.1f)}}));
    set(Effect::Bomb, MakeEffect(name(Effect::Bomb), {Tone{.wave = Wave::Noise,
                                                           .frequency = 3000,
                                                           .endFrequency = 400,
                                                           .held = 0.3f,
                                                           .volume = 0.6f,
                                                           .lowPass = 1000,
                                                           .seed = 53,
                                                           .envelope = Env(0.002f, 0.15f, 0.5f, 0.35f)},
                                                      Tone{.wave = Wave::Sine,
                                                           .frequency = 110,
                                                           .endFrequency = 32,
                                                           .held = 0.4f,
                                                           .volume = 0.7f,
                                                           .envelope = Env(0.002f, 0.2f, 0.6f, 0.2f)},
                                                      Tone{.wave = Wave::Square,
                                                           .frequency = 55,
                                                           .held = 0.3f,
                                                           .volume = 0.2f,
                                                           .lowPass = 300,
                                                           .envelope = Env(0.002f, 0.15f, 0.5f, 0.2f)}}));
    set(Effect::CoinGet, MakeEffect(name(Effect::CoinGet), {Tone{.wave = Wave::Square,
                                                                 .frequency = Note(83),
                                                                 .held = 0.05f,
                                                                 .volume = 0.35f,
                                                                 .lowPass = 5000,
                                                                 .envelope = Env(0.001f, 0.02f, 0.8f, 0.01f)},
                                                            Tone{.wave = Wave::Square,
                                                                 .frequency = Note(88),
                                                                 .held = 0.1f,
                                                                 .volume = 0.35f,
                                                                 .lowPass = 5000,
                                                                 .envelope = Env(0.001f, 0.05f, 0.6f, 0.12f),
                                                                 .start = 0.06f}}));
    set(Effect::Skill, MakeEffect(name(Effect::Skill), {Tone{.wave = Wave::Triangle,
                                                             .frequency = 660,
                                                             .endFrequency = 990,
                                                             .held = 0.1f,
                                                             .volume = 0.5f,
                                                             .envelope = Env(0.002f, 0.04f, 0.7f, 0.08f)},
                                                        Tone{.wave = Wave::Square,
                                                             .frequency = 1320,
                                                             .held = 0.08f,
                                                             .volume = 0.1f,
                                                             .duty = 0.125f,
                                                             .lowPass = 4000,
                                                             .envelope = Env(0.002f, 0.04f, 0.6f, 0.08f)}}));
    set(Effect::LevelUp,
        Layered(name(Effect::LevelUp), Run(Wave::Square, {72, 76, 79, 84}, 0.06f, 0.25f, 0.3f, 0.25f, 3500),
                {Tone{.wave = Wave::Triangle,
                      .frequency = Note(84),
                      .held = 0.2f,
                      .volume = 0.3f,
                      .envelope = Env(0.005f, 0.1f, 0.6f, 0.2f),
                      .start = 0.18f},
                 Tone{.wave = Wave::Sine,
                      .frequency = Note(96),
                      .held = 0.2f,
                      .volume = 0.1f,
                      .envelope = Env(0.01f, 0.1f, 0.6f, 0.2f),
                      .start = 0.24f}}));
    set(Effect::Explosion,
        MakeEffect(name(Effect::Explosion), {Tone{.wave = Wave::Noise,
                                                  .frequency = 4000,
                                                  .endFrequency = 300,
                                                  .held = 0.25f,
                                                  .volume = 0.55f,
                                                  .lowPass = 1600,
                                                  .seed = 67,
                                                  .envelope = Env(0.002f, 0.12f, 0.5f, 0.3f)},
                                             Tone{.wave = Wave::Sine,
                                                  .frequency = 130,
                                                  .endFrequency = 38,
                                                  .held = 0.3f,
                                                  .volume = 0.6f,
                                                  .envelope = Env(0.002f, 0.15f, 0.6f, 0.2f)}}));

    mMusic[static_cast<size_t>(Music::Title)] = Title();
    mMusic[static_cast<size_t>(Music::Game)] = Game();
    mMakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    sBuilt = true;
}
