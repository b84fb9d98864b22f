#include "game/services/SoundManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/EffectPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "engine/render/Camera.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/ObjectPool.hpp"

namespace {

struct EffectSetup {
    int maxVoices; // overlapping copies of one effect
    float gap;     // seconds between two starts
};

// In SoundBank::Effect order.
constexpr std::array<EffectSetup, SoundBank::kEffects> kSetup{{
    {2, 0.03f}, // click
    {1, 0},     // grade up
    {2, 0.07f}, // hit: bullets arrive in bursts
    {2, 0.03f}, // skill up
    {3, 0.06f}, // enemy destroyed: a bomb can take several at once
    {1, 0},     // aircraft opened
    {1, 0.03f}, // window pop
    {1, 0},     // heal
    {1, 0},     // laser
    {1, 0},     // summon
    {1, 0},     // shield
    {1, 0},     // dash
    {1, 0},     // bomb
    {3, 0.05f}, // coin: a trail of coins is a quick run of pings, not a roar
    {1, 0},     // level up
    {4, 0.05f}, // explosion
}};

constexpr const char* kPooledPlayer = "@AudioObject";

// Hands a pooled player back once its clip has had time to finish.
eng::Routine HandBack(eng::Ref<eng::AudioPlayer> player, float seconds) {
    co_await eng::Wait(seconds);
    if (eng::AudioPlayer* p = player.Get()) ObjectPool::Recycle(p);
}

} // namespace

float SoundManager::MinimumGap(Effect e) {
    return kSetup[static_cast<size_t>(e)].gap;
}

float SoundManager::StoredVolume(const char* key) {
    const float v = eng::PreferenceStore::Default().GetFloat(key, 1);
    return std::isfinite(v) && v >= 0 && v <= 1 ? v : 1.0f;
}

float SoundManager::EffectVolume() {
    return StoredVolume("EffectVolume");
}

float SoundManager::BGMVolume() {
    return StoredVolume("BGMVolume");
}

void SoundManager::SetEffectVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    eng::PreferenceStore::Default().SetFloat("EffectVolume", volume);
    if (SoundManager* m = Live())
        for (eng::EffectPlayer* p : m->mEffectList)
            if (p) p->SetVolume(volume);
}

void SoundManager::SetBGMVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    eng::PreferenceStore::Default().SetFloat("BGMVolume", volume);
    if (SoundManager* m = Live(); m && m->m_BGMAudioSource) m->m_BGMAudioSource->SetVolume(volume);
}

void SoundManager::Awake() {
    // The players exist from the start; only their clips wait for the bank.
    eng::SceneObject& self = sceneObject();
    m_BGMAudioSource = self.AddComponent<eng::AudioPlayer>();
    m_BGMAudioSource->playOnAwake = false;
    m_BGMAudioSource->SetBus(eng::AudioBus::Music);
    m_BGMAudioSource->crossfade = kMusicCrossfade;
    m_BGMAudioSource->SetVolume(BGMVolume());
    mEffectList.clear();
    const float effects = EffectVolume();
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        auto* p = self.AddComponent<eng::EffectPlayer>();
        p->SetVolume(effects);
        p->maxVoices = kSetup[static_cast<size_t>(i)].maxVoices;
        mEffectList.push_back(p);
    }
    eng::AudioMixer& mixer = eng::AudioMixer::Default();
    if (mixer.attached()) SoundBank::StartMaking(mixer.sampleRate());
    Prepare();
}

void SoundManager::Update() {
    if (mPrepared || !Prepare()) return;
    if (mMusicWaiting) StartMusic();
}

bool SoundManager::Prepare() {
    if (mPrepared) return true;
    const SoundBank* bank = SoundBank::Ready();
    if (!bank) return false;
    mPrepared = true;
    mEffectAudioClipList.clear();
    for (int i = 0; i < SoundBank::kEffects; ++i) {
        const eng::AudioClipPtr& clip = bank->effect(static_cast<Effect>(i));
        mEffectAudioClipList.push_back(clip);
        if (static_cast<size_t>(i) < mEffectList.size() && mEffectList[static_cast<size_t>(i)])
            mEffectList[static_cast<size_t>(i)]->SetClip(clip);
    }
    mBGMAudioClipList = {bank->music(SoundBank::Music::Title), bank->music(SoundBank::Music::Game)};
    m_EffectTotalAudioClipData.clear();
    m_BGMTotalAudioClipData.clear();
    for (const auto& clip : mEffectAudioClipList) m_EffectTotalAudioClipData.emplace(clip->name(), clip);
    for (const auto& clip : mBGMAudioClipList) m_BGMTotalAudioClipData.emplace(clip->name(), clip);
    return true;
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
    if (!m || !m->m_BGMAudioSource) return;
    if (!m->mPrepared) {
        // The bank is on its way: this piece starts when it arrives (a name it lacks is refused then).
        m->mMusicName = std::string(tBGMName);
        m->mMusicLoop = tLoop;
        m->mMusicWaiting = true;
        return;
    }
    if (!m->m_BGMTotalAudioClipData.contains(std::string(tBGMName))) {
        eng::Log::Error("BGM key name " + std::string(tBGMName) + " is not found");
        return;
    }
    m->mMusicName = std::string(tBGMName);
    m->mMusicLoop = tLoop;
    m->StartMusic();
}

void SoundManager::StartMusic() {
    mMusicWaiting = false;
    auto it = m_BGMTotalAudioClipData.find(mMusicName);
    if (it == m_BGMTotalAudioClipData.end()) {
        if (!mMusicName.empty()) eng::Log::Error("BGM key name " + mMusicName + " is not found");
        mMusicName.clear();
        return;
    }
    // A new piece, or the same one again from its beginning: the player crossfades from what it
    // was playing.
    eng::AudioPlayer& music = *m_BGMAudioSource;
    music.SetClip(it->second);
    music.SetLoop(mMusicLoop);
    music.Play();
}

void SoundManager::StopBGMSound() {
    SoundManager* m = Live();
    if (!m) return;
    m->mMusicName.clear();
    m->mMusicWaiting = false;
    if (m->m_BGMAudioSource) m->m_BGMAudioSource->Stop();
}

void SoundManager::PlayEffectSound(std::string_view tEffectName) {
    SoundManager* m = Live();
    if (!m || !m->mPrepared) return;
    auto it = m->m_EffectTotalAudioClipData.find(std::string(tEffectName));
    if (it == m->m_EffectTotalAudioClipData.end()) {
        eng::Log::Error("Effect key name " + std::string(tEffectName) + " is not found");
        return;
    }
    auto* player = ObjectPool::Spawn<eng::AudioPlayer>(kPooledPlayer);
    if (!player) return;
    player->SetClip(it->second);
    player->SetVolume(EffectVolume());
    player->SetLoop(false);
    player->Play();
    const float scale = eng::Time::timeScale * GameManager::mTimeScale;
    const float delay = it->second->length() * (scale < 0.01f ? 0.01f : scale);
    if (GameManager* gm = GameManager::instance())
        gm->StartRoutine(HandBack(eng::Ref<eng::AudioPlayer>(player), delay));
}

SoundManager::Placement SoundManager::PlaceOnScreen(eng::Vec2 world) {
    CachedManager* cm = CachedManager::instance();
    eng::Camera* camera = cm ? cm->IngameCamera : nullptr;
    if (!camera) return {};
    const eng::Rect view = camera->ViewRect();
    const float halfWidth = std::max(view.width * 0.5f, 1e-3f);
    const float halfHeight = std::max(view.height * 0.5f, 1e-3f);
    const float cx = view.x + halfWidth, cy = view.y + halfHeight;
    const float dx = (world.x - cx) / halfWidth, dy = (world.y - cy) / halfHeight;
    Placement p;
    // Never wholly on one side: a sound at the screen's edge still reaches both ears a little.
    p.pan = std::clamp(dx, -1.0f, 1.0f) * 0.8f;
    // Full on screen, fading to nothing one screen beyond its edge.
    const float outside = std::max(std::fabs(dx), std::fabs(dy)) - 1;
    p.gain = std::clamp(1 - outside, 0.0f, 1.0f);
    return p;
}

void SoundManager::Effect_Explosion(eng::Vec2 tWorldPosition) {
    const Placement where = PlaceOnScreen(tWorldPosition);
    if (where.gain > 0) PlayEffect(Effect::Explosion, where);
}

void SoundManager::PlayEffect(Effect e) {
    PlayEffect(e, Placement{});
}

void SoundManager::PlayEffect(Effect e, Placement where) {
    if (SoundManager* m = Live()) m->Play(e, where);
}

void SoundManager::Play(Effect e, Placement where) {
    const auto i = static_cast<size_t>(e);
    if (i >= mEffectList.size() || !mEffectList[i] || !mPrepared) return;
    // Real time, so that a slowed or paused game does not turn a burst into a drone.
    const double now = eng::Time::unscaledTime;
    if (mStartedOnce[i] && now >= mLastStart[i] && now - mLastStart[i] < kSetup[i].gap) return;
    mStartedOnce[i] = true;
    mLastStart[i] = now;
    mEffectList[i]->Play(where.pan, where.gain);
}
