#include "game/ui/UIWindowManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "game/core/CachedManager.hpp"
#include "game/services/PlatformCover.hpp"
#include "game/ui/FadeUI.hpp"

void UIWindowManager::ResetStatics() {
    mTotalOpenWindowList.clear();
    m_TotalUIWindowList.clear();
    m_CachedTotalUIWindowDictionary.clear();
    Singleton<UIWindowManager>::ResetStatics();
}

void UIWindowManager::Awake() {
    std::vector<UIWindow*> all;
    for (eng::SceneObject* root : scene().roots()) root->GetComponentsInChildren(all, true);
    for (UIWindow* w : all) AddTotalWindow(w);
    InitAllWindow();
}

void UIWindowManager::Register(UIWindow* w, const std::string& key) {
    if (std::find(m_TotalUIWindowList.begin(), m_TotalUIWindowList.end(), w) != m_TotalUIWindowList.end() ||
        m_CachedTotalUIWindowDictionary.count(key)) {
        eng::Log::Error("Key already registryed");
        return;
    }
    m_TotalUIWindowList.push_back(w);
    m_CachedTotalUIWindowDictionary[key] = w;
}

void UIWindowManager::AddTotalWindow(UIWindow* w) {
    if (w) Register(w, w->WindowTypeName());
}

void UIWindowManager::AddTotalWindowWithName(UIWindow* w) {
    if (w) Register(w, w->sceneObject().name());
}

void UIWindowManager::AddOpendWindow(UIWindow* w) {
    if (std::find(mTotalOpenWindowList.begin(), mTotalOpenWindowList.end(), w) == mTotalOpenWindowList.end())
        mTotalOpenWindowList.push_back(w);
}

void UIWindowManager::RemoveOpendWindow(UIWindow* w) {
    auto it = std::find(mTotalOpenWindowList.begin(), mTotalOpenWindowList.end(), w);
    if (it != mTotalOpenWindowList.end()) mTotalOpenWindowList.erase(it);
}

void UIWindowManager::InitAllWindow() {
    for (UIWindow* w : m_TotalUIWindowList) {
        if (w->mIsOnEnable)
            w->Open(true);
        else
            w->Close(true);
    }
    for (UIWindow* w : m_TotalUIWindowList) w->InitWindow();
}

void UIWindowManager::CloseOpenWindowsExcept(std::initializer_list<const UIWindow*> keep) {
    // Closing may open or close others through the hooks: take one at a time from a fresh look,
    // and give up on a window whose hooks keep reopening others.
    for (size_t n = 0; n <= m_TotalUIWindowList.size(); ++n) {
        auto it = std::find_if(mTotalOpenWindowList.rbegin(), mTotalOpenWindowList.rend(), [&](UIWindow* w) {
            return std::find(keep.begin(), keep.end(), w) == keep.end();
        });
        if (it == mTotalOpenWindowList.rend()) return;
        (*it)->Close(true);
    }
    eng::Log::Error("Windows kept reopening while the screen changed");
}

void UIWindowManager::Update() {
    if (!eng::Input::GetBackKeyDown() || mTotalOpenWindowList.empty()) return;
    if (PlatformCover::TakesBackKey()) return;
    // While the cover hides a change of screen, the windows on either side are about to be
    // switched: a window opened or closed now would land on the wrong screen.
    if (CachedManager* cm = CachedManager::instance();
        cm && cm->AllCoveredFadeUI && cm->AllCoveredFadeUI->sceneObject().activeSelf())
        return;
    UIWindow* top = mTotalOpenWindowList.back();
    if (top->mIsCanCloseESC)
        top->Close(false);
    else
        top->NonCloseBack();
}
