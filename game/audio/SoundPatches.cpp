#include "game/audio/SoundPatches.hpp"

namespace {

using Wave = eng::Synth::Wave;
using Layer = SoundPatches::Layer;
using Run = SoundPatches::Run;
using Track = SoundPatches::Track;
constexpr Wave Sine = Wave::Sine, Square = Wave::Square, Saw = Wave::Saw, Tri = Wave::Triangle,
               Noise = Wave::Noise;
constexpr int R = SoundPatches::kRest;

float Note(int midi) {
    return eng::Synth::NoteFrequency(midi);
}

// Noise is sample-and-hold at `hz` new values a second: higher is hissier.
// clang-format off

// ---- Effects -----------------------------------------------------------------------------------
//   wave    hz         to Hz      start   held    volume  attack  decay   sustain release duty   low-pass seed
const Layer kClick[] = {
    {Tri,    1400,      1000,      0,      0.015f, 0.6f,   0.001f, 0.01f,  0.6f,   0.03f},
    {Sine,   2800,      0,         0,      0.01f,  0.2f,   0.001f, 0.005f, 0.5f,   0.02f},
};
// A dull knock rather than a crack: it is heard every time the player is hit.
const Layer kHit[] = {
    {Noise,  6000,      0,         0,      0.03f,  0.5f,   0.001f, 0.02f,  0.4f,   0.05f,  0.5f,  2200,    11},
    {Square, 260,       90,        0,      0.07f,  0.35f,  0.001f, 0.03f,  0.6f,   0.04f,  0.3f,  1400},
};
const Run kGradeUpRun = {Square, {67, 71, 74, 79}, 0.07f, 0.22f, 0.3f, 0.25f, 3000};
const Layer kGradeUp[] = {
    {Tri,    Note(91),  0,         0.21f,  0.2f,   0.12f,  0.02f,  0.1f,   0.5f,   0.2f},
};
const Layer kSkillUp[] = {
    {Tri,    880,       1320,      0,      0.08f,  0.5f,   0.002f, 0.04f,  0.7f,   0.06f},
    {Sine,   1760,      0,         0.06f,  0.06f,  0.25f,  0.002f, 0.03f,  0.6f,   0.1f},
};
// The player's kill is a reward, not a blast (the blast is the victim's own, where it falls): a
// snap, a drop and a bright major chord that rings.
const Layer kEnemyDestroyed[] = {
    {Noise,  12000,     0,         0,      0.008f, 0.35f,  0.0005f,0.004f, 0.3f,   0.015f, 0.5f,  9000,    29},
    {Tri,    Note(79),  Note(67),  0,      0.04f,  0.35f,  0.001f, 0.02f,  0.6f,   0.02f},
    {Square, Note(84),  0,         0.05f,  0.04f,  0.16f,  0.002f, 0.03f,  0.7f,   0.25f,  0.5f,  5000},
    {Square, Note(88),  0,         0.05f,  0.04f,  0.12f,  0.002f, 0.03f,  0.7f,   0.25f,  0.5f,  5000},
    {Tri,    Note(91),  0,         0.05f,  0.06f,  0.3f,   0.002f, 0.05f,  0.6f,   0.3f},
    {Sine,   Note(103), 0,         0.06f,  0.03f,  0.08f,  0.002f, 0.02f,  0.5f,   0.2f},
};
const Run kFlightUnlockRun = {Square, {72, 76, 79, 84}, 0.09f, 0.3f, 0.22f, 0.5f, 3500};
const Layer kFlightUnlock[] = {
    {Tri,    Note(60),  0,         0.27f,  0.35f,  0.3f,   0.01f,  0.2f,   0.6f,   0.25f},
    {Tri,    Note(67),  0,         0.27f,  0.35f,  0.2f,   0.01f,  0.2f,   0.6f,   0.25f},
};
const Layer kWindowPop[] = {
    {Sine,   420,       880,       0,      0.06f,  0.6f,   0.002f, 0.03f,  0.7f,   0.06f},
    {Tri,    840,       1760,      0,      0.05f,  0.15f,  0.002f, 0.03f,  0.6f,   0.05f},
};
const Layer kHeal[] = {
    {Sine,   Note(72),  Note(84),  0,      0.3f,   0.45f,  0.03f,  0.1f,   0.7f,   0.2f},
    {Sine,   Note(79),  Note(91),  0.08f,  0.25f,  0.25f,  0.03f,  0.1f,   0.7f,   0.2f},
    {Tri,    Note(96),  0,         0.18f,  0.12f,  0.1f,   0.01f,  0.05f,  0.6f,   0.2f},
};
const Layer kLaser[] = {
    {Square, 2000,      350,       0,      0.22f,  0.35f,  0.002f, 0.05f,  0.7f,   0.08f,  0.25f, 5000},
    {Saw,    1000,      175,       0,      0.22f,  0.2f,   0.002f, 0.05f,  0.7f,   0.08f,  0.5f,  3000},
};
const Run kSummonRun = {Tri, {69, 76, 81, 0}, 0.06f, 0.15f, 0.45f, 0.5f, 0};
const Layer kSummon[] = {
    {Noise,  2000,      6000,      0,      0.25f,  0.15f,  0.08f,  0.1f,   0.5f,   0.1f,   0.5f,  1500,    31},
};
// Two sines a few hertz apart beat slowly: the shimmer of a force field.
const Layer kShield[] = {
    {Sine,   330,       660,       0,      0.25f,  0.45f,  0.02f,  0.1f,   0.8f,   0.2f},
    {Sine,   336,       672,       0,      0.25f,  0.3f,   0.02f,  0.1f,   0.8f,   0.2f},
    {Tri,    990,       1320,      0,      0.25f,  0.1f,   0.02f,  0.1f,   0.8f,   0.2f},
};
const Layer kDash[] = {
    {Noise,  1500,      9000,      0,      0.15f,  0.45f,  0.01f,  0.05f,  0.7f,   0.1f,   0.5f,  3500,    41},
    {Sine,   180,       720,       0,      0.15f,  0.35f,  0.01f,  0.05f,  0.7f,   0.1f},
};
// The player's own bomb: a low whoomp that sinks into a long rumble, darker and slower than any
// aircraft's blast.
const Layer kBomb[] = {
    {Saw,    240,       50,        0,      0.22f,  0.35f,  0.004f, 0.1f,   0.6f,   0.15f,  0.5f,  700},
    {Sine,   90,        26,        0,      0.55f,  0.8f,   0.004f, 0.2f,   0.7f,   0.45f},
    {Noise,  900,       150,       0.02f,  0.5f,   0.45f,  0.03f,  0.2f,   0.6f,   0.55f,  0.5f,  380,     53},
};
const Layer kCoin[] = {
    {Square, Note(83),  0,         0,      0.05f,  0.35f,  0.001f, 0.02f,  0.8f,   0.01f,  0.5f,  5000},
    {Square, Note(88),  0,         0.06f,  0.1f,   0.35f,  0.001f, 0.05f,  0.6f,   0.12f,  0.5f,  5000},
};
const Run kLevelUpRun = {Square, {72, 76, 79, 84}, 0.06f, 0.25f, 0.3f, 0.25f, 3500};
const Layer kLevelUp[] = {
    {Tri,    Note(84),  0,         0.18f,  0.2f,   0.3f,   0.005f, 0.1f,   0.6f,   0.2f},
    {Sine,   Note(96),  0,         0.24f,  0.2f,   0.1f,   0.01f,  0.1f,   0.6f,   0.2f},
};
// An aircraft blowing up: a bright, short crack with crackles after it and only a small thump.
const Layer kExplosion[] = {
    {Noise,  16000,     3000,      0,      0.06f,  0.6f,   0.001f, 0.05f,  0.4f,   0.2f,   0.5f,  6500,    67},
    {Sine,   170,       70,        0,      0.05f,  0.35f,  0.001f, 0.04f,  0.5f,   0.07f},
    {Noise,  9000,      0,         0.08f,  0.012f, 0.3f,   0.001f, 0.005f, 0.5f,   0.03f,  0.5f,  5000,    71},
    {Noise,  8000,      0,         0.15f,  0.01f,  0.22f,  0.001f, 0.005f, 0.5f,   0.03f,  0.5f,  4500,    73},
    {Noise,  7000,      0,         0.23f,  0.01f,  0.15f,  0.001f, 0.005f, 0.5f,   0.04f,  0.5f,  4000,    79},
};

// In SoundBank::Effect order. Levels are LU against the music: the frequent small sounds sit
// under it, the rare big moments a little over.
const SoundPatches::Effect kEffects[] = {
    {"click",           -6, kClick},
    {"grade_up",         1, kGradeUp, &kGradeUpRun},
    {"hit",             -4, kHit},
    {"skill_up",        -4, kSkillUp},
    {"enemy_destroyed",  0, kEnemyDestroyed},
    {"flight_unlock",    1, kFlightUnlock, &kFlightUnlockRun},
    {"window_pop",      -5, kWindowPop},
    {"skill_heal",      -1, kHeal},
    {"skill_laser",     -1, kLaser},
    {"skill_summon",    -1, kSummon, &kSummonRun},
    {"skill_shield",    -1, kShield},
    {"skill_dash",      -1, kDash},
    {"skill_bomb",       2, kBomb},
    {"coin",            -7, kCoin},
    {"level_up",         0, kLevelUp, &kLevelUpRun},
    {"explosion",       -7, kExplosion},
};

// ---- Music ---------------------------------------------------------------------------------------
// Step patterns, sixteen steps a bar: offsets from the bar's root, R a rest.
const int kOnce[] = {0, R, R, R, R, R, R, R, R, R, R, R, R, R, R, R}; // one note held through the bar
const int kRootFifth[] = {0, R, R, R, R, R, R, R, 7, R, R, R, R, R, R, R};
const int kMinorPluck[] = {0, R, 7, R, 3, R, 7, R, 12, R, 7, R, 3, R, 7, R};
const int kMajorPluck[] = {0, R, 7, R, 4, R, 7, R, 12, R, 7, R, 4, R, 7, R};
const int kOffbeats[] = {R, R, 0, R};
const int kFourOnTheFloor[] = {0, R, R, R};
const int kBackbeat[] = {R, R, R, R, 0, R, R, R};
const int kOctaveBass[] = {0, R, 12, R};
const int kMinorArp[] = {0, 7, 12, 7, 3, 7, 12, 15};
const int kMajorArp[] = {0, 7, 12, 7, 4, 7, 12, 16};

constexpr int Hit = 0; // a drum's root: its own pitch

//   wave    hz         to Hz      start   held    volume  attack  decay   sustain release duty   low-pass seed
const Layer kTitlePad =
    {Tri,    440,       0,         0,      0.1f,   0.2f,   0.35f,  0.5f,   0.7f,   0.6f,   0.5f,  1400};
const Layer kTitleBass =
    {Sine,   440,       0,         0,      0.1f,   0.35f,  0.01f,  0.25f,  0.6f,   0.3f};
const Layer kTitlePluck =
    {Tri,    440,       0,         0,      0.1f,   0.12f,  0.004f, 0.15f,  0.2f,   0.25f,  0.5f,  2600};
const Layer kTitleHat =
    {Noise,  9000,      0,         0,      0.1f,   0.035f, 0.001f, 0.02f,  0.1f,   0.03f,  0.5f,  7000};

// Calm hangar: a soft pad over Am – F – C – G, a plucked arpeggio and a whisper of hi-hat.
const Track kTitle[] = {
    {kTitlePad,   15,   {57, 57, 55, 55}, {kOnce, kOnce, kOnce, kOnce}},
    {kTitlePad,   15,   {60, 60, 60, 59}, {kOnce, kOnce, kOnce, kOnce}},
    {kTitlePad,   15,   {64, 65, 64, 62}, {kOnce, kOnce, kOnce, kOnce}},
    {kTitleBass,  6,    {45, 41, 48, 43}, {kRootFifth, kRootFifth, kRootFifth, kRootFifth}},
    {kTitlePluck, 1.6f, {69, 65, 72, 67}, {kMinorPluck, kMajorPluck, kMajorPluck, kMajorPluck}},
    {kTitleHat,   0.2f, {Hit, Hit, Hit, Hit}, {kOffbeats, kOffbeats, kOffbeats, kOffbeats}},
};

//   wave    hz         to Hz      start   held    volume  attack  decay   sustain release duty   low-pass seed
const Layer kKick =
    {Sine,   150,       45,        0,      0.1f,   0.6f,   0.001f, 0.08f,  0.5f,   0.05f};
const Layer kSnare =
    {Noise,  7000,      0,         0,      0.1f,   0.25f,  0.001f, 0.05f,  0.3f,   0.08f,  0.5f,  5000};
const Layer kGameHat =
    {Noise,  12000,     0,         0,      0.1f,   0.06f,  0.001f, 0.02f,  0.1f,   0.02f,  0.5f,  9000};
const Layer kGameBass =
    {Square, 440,       0,         0,      0.1f,   0.28f,  0.003f, 0.08f,  0.6f,   0.05f,  0.25f, 700};
const Layer kGameLead =
    {Square, 440,       0,         0,      0.1f,   0.09f,  0.003f, 0.05f,  0.5f,   0.05f,  0.5f,  2200};
const Layer kGamePad =
    {Saw,    440,       0,         0,      0.1f,   0.07f,  0.05f,  0.3f,   0.7f,   0.2f,   0.5f,  900};

// Driving battle: four on the floor, a pumping square bass, a sixteenth arpeggio over
// Am – F – G – E (the E major pulling back to A).
const Track kGame[] = {
    {kKick,     0.9f,  {Hit, Hit, Hit, Hit}, {kFourOnTheFloor, kFourOnTheFloor, kFourOnTheFloor, kFourOnTheFloor}},
    {kSnare,    0.5f,  {Hit, Hit, Hit, Hit}, {kBackbeat, kBackbeat, kBackbeat, kBackbeat}},
    {kGameHat,  0.25f, {Hit, Hit, Hit, Hit}, {kOffbeats, kOffbeats, kOffbeats, kOffbeats}},
    {kGameBass, 0.7f,  {45, 41, 43, 40},     {kOctaveBass, kOctaveBass, kOctaveBass, kOctaveBass}},
    {kGameLead, 0.6f,  {69, 65, 67, 64},     {kMinorArp, kMajorArp, kMajorArp, kMajorArp}},
    {kGamePad,  15.5f, {57, 57, 59, 56},     {kOnce, kOnce, kOnce, kOnce}},
    {kGamePad,  15.5f, {64, 65, 62, 64},     {kOnce, kOnce, kOnce, kOnce}},
};

const SoundPatches::Piece kMusic[] = {
    {"title", 84, kTitle},
    {"game", 138, kGame},
};

// clang-format on

} // namespace

std::span<const SoundPatches::Effect> SoundPatches::Effects() {
    return kEffects;
}

std::span<const SoundPatches::Piece> SoundPatches::Music() {
    return kMusic;
}
