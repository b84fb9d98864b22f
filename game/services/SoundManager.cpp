#include "game/services/SoundManager.hpp"

#include <algorithm>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameManager.hpp"

namespace {

struct EffectSetup {
    float volume;  // every effect sits well under the music so that it can be heard often
    int maxVoices; // overlapping copies of one effect
    float gap;     // seconds between two starts
};

// In SoundBank::Effect order.
constexpr std::array<EffectSetup, SoundBank::kEffects> kSetup{{
    {0.35f, 2, 0.03f}, // click
    {0.45f, 1, 0},     // grade up
    {0.30f, 2, 0.07f}, // hit: bullets arrive in bursts
    {0.40f, 2, 0.03f}, // skill up
    {0.45f, 3, 0.06f}, // enemy destroyed: a bomb can take several at once
    {0.50f, 1, 0},     // aircraft opened
    {0.35f, 1, 0.03f}, // window pop
    {0.45f, 1, 0},     // heal
    {0.32f, 1, 0},     // laser: the brightest of the skills
    {0.45f, 1, 0},     // summon
    {0.40f, 1, 0},     // shield
    {0.40f, 1, 0},     // dash
    {0.50f, 1, 0},     // bomb
    {0.22f, 3, 0.05f}, // coin: a trail of coins is a quick run of pings, not a roar
    {0.40f, 1, 0},     // skill
    {0.45f, 1, 0},     // level up
    {0.40f, 3, 0.06f}, // explosion
}};

constexpr float kMusicVolume = 0.4f;

} // namespace

float SoundManager::MinimumGap(Effect e) {
    return kSetup[static_cast<size_t>(e)].gap;
}

float SoundManager::EffectVolume() {
    return eng::PreferenceStore::Default().GetFloat("EffectVolume", 1);
}
void SoundManager::SetEffectVolume(float volume) {
    eng::PreferenceStore::Default().SetFloat("EffectVolume", volume);
}
float SoundManager::BGMVolume() {
    return eng::PreferenceStore::Default().GetFloat("BGMVolume", 1);
}
void SoundManager::SetBGMVolume(float volume) {
    eng::PreferenceStore::Default().SetFloat("BGMVolume", volume);
}

void SoundManager::Awake() {
    // The players exist from the start; only their clips wait for the bank.
    eng::SceneObject& self = sceneObject();
    m_BGMAudioSource = self.AddComponent<eng::AudioPlayer>();
    m_BGMAudioSource->playOnAwake = false;
    m_BGMAudioSource->SetVolume(kMusicVolume);
    mEffectList.clear();
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        auto* p = self.AddComponent<eng::EffectPlayer>();
        p->volume = kSetup[static_cast<size_t>(i)].volume;
        p->maxVoices = kSetup[static_cast<size_t>(i)].maxVoices;
        mEffectList.push_back(p);
    }
    for (Pooled& p : mPooled) {
        p.player = self.AddComponent<eng::AudioPlayer>();
        p.player->playOnAwake = false;
    }
    if (eng::AudioMixer::Default().attached() || SoundBank::built()) Prepare();
}

void SoundManager::Prepare() {
    if (mPrepared) return;
    mPrepared = true;
    const SoundBank& bank = SoundBank::Shared();
    mEffectAudioClipList.clear();
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        const eng::AudioClipPtr& clip = bank.effect(static_cast<Effect>(i));
        mEffectAudioClipList.push_back(clip);
        if (static_cast<size_t>(i) < mEffectList.size() && mEffectList[static_cast<size_t>(i)])
            mEffectList[static_cast<size_t>(i)]->SetClip(clip);
    }
    mBGMAudioClipList = {bank.music(SoundBank::Music::Title), bank.music(SoundBank::Music::Game)};
    m_EffectTotalAudioClipData.clear();
    m_BGMTotalAudioClipData.clear();
    for (const auto& clip : mEffectAudioClipList) m_EffectTotalAudioClipData.emplace(clip->name(), clip);
    for (const auto& clip : mBGMAudioClipList) m_BGMTotalAudioClipData.emplace(clip->name(), clip);
}

bool SoundManager::Ready() {
    if (!mPrepared && (eng::AudioMixer::Default().attached() || SoundBank::built())) Prepare();
    return mPrepared;
}

SoundManager* SoundManager::Live() {
    if (SoundManager* m = m_instance.Get()) return m;
    eng::Scene* scene = eng::Scene::Current();
    SoundManager* found = scene ? scene->FindComponent<SoundManager>() : nullptr;
    if (found) m_instance = found;
    return found;
}

void SoundManager::PlayBGMSound(std::string_view tBGMName, bool tLoop) {
    SoundManager* m = Live();
    if (!m || !m->Ready() || !m->m_BGMAudioSource) return;
    auto it = m->m_BGMTotalAudioClipData.find(std::string(tBGMName));
    if (it == m->m_BGMTotalAudioClipData.end()) {
        eng::Log::Error("BGM key name " + std::string(tBGMName) + " is not found");
        return;
    }
    eng::AudioPlayer& music = *m->m_BGMAudioSource;
    music.Stop();
    music.SetClip(it->second);
    music.SetLoop(tLoop);
    music.Play();
}

void SoundManager::StopBGMSound() {
    SoundManager* m = Live();
    if (m && m->m_BGMAudioSource) m->m_BGMAudioSource->Stop();
}

void SoundManager::PlayEffectSound(std::string_view tEffectName) {
    SoundManager* m = Live();
    if (!m || !m->Ready()) return;
    auto it = m->m_EffectTotalAudioClipData.find(std::string(tEffectName));
    if (it == m->m_EffectTotalAudioClipData.end()) {
        eng::Log::Error("Effect key name " + std::string(tEffectName) + " is not found");
        return;
    }
    // A player is in use until its clip has had time to finish; when all are, the one handed out
    // first gives way.
    const double now = eng::Time::time;
    Pooled* chosen = nullptr;
    for (Pooled& p : m->mPooled) {
        if (!p.player) continue;
        if (p.busyUntil <= now) {
            chosen = &p;
            break;
        }
        if (!chosen || p.busyUntil < chosen->busyUntil) chosen = &p;
    }
    if (!chosen) return;
    const float scale = std::max(eng::Time::timeScale * GameManager::mTimeScale, 0.01f);
    chosen->busyUntil = now + static_cast<double>(it->second->length() * scale);
    chosen->player->Stop();
    chosen->player->SetClip(it->second);
    chosen->player->SetVolume(EffectVolume());
    chosen->player->SetLoop(false);
    chosen->player->Play();
}

void SoundManager::PlayEffect(Effect e) {
    if (SoundManager* m = Live()) m->Play(e);
}

void SoundManager::Play(Effect e) {
    const auto i = static_cast<size_t>(e);
    if (i >= mEffectList.size() || !mEffectList[i] || !Ready()) return;
    // Real time, so that a slowed or paused game does not turn a burst into a drone.
    const double now = eng::Time::unscaledTime;
    if (mStartedOnce[i] && now >= mLastStart[i] && now - mLastStart[i] < kSetup[i].gap) return;
    mStartedOnce[i] = true;
    mLastStart[i] = now;
    mEffectList[i]->Play();
}
