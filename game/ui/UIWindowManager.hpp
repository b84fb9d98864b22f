// Registry of every window: hands out the one instance of each window class, keeps the open
// windows in order and sends the back key to the top one.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/core/Singleton.hpp"
#include "game/ui/UIWindow.hpp"

class UIWindowManager : public Singleton<UIWindowManager> {
public:
    static inline thread_local std::vector<UIWindow*> mTotalOpenWindowList;
    static inline thread_local std::vector<UIWindow*> m_TotalUIWindowList;
    static inline thread_local std::map<std::string, UIWindow*, std::less<>> m_CachedTotalUIWindowDictionary;

    void Awake() override;
    void Update() override;

    static void AddTotalWindow(UIWindow* tUIWindow);
    static void AddTotalWindowWithName(UIWindow* tUIWindow);
    static void AddOpendWindow(UIWindow* tUIWindow);
    static void RemoveOpendWindow(UIWindow* tUIWindow);
    static void InitAllWindow();
    template <class T> static T* GetInstance() {
        auto it = m_CachedTotalUIWindowDictionary.find(T::kTypeName);
        return it == m_CachedTotalUIWindowDictionary.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Closes at once every open window but `keep`: a change of screen leaves nothing open behind.
    static void CloseOpenWindowsExcept(std::initializer_list<const UIWindow*> keep);
    static UIWindow* TopWindow() {
        return mTotalOpenWindowList.empty() ? nullptr : mTotalOpenWindowList.back();
    }

    static void ResetStatics();

private:
    static void Register(UIWindow* w, const std::string& key);
};

// A concrete window: its registry key is its class name, and `instance()` finds it.
template <class T> class UIWindowOf : public UIWindow {
public:
    const char* WindowTypeName() const override { return T::kTypeName; }
    static T* instance() { return UIWindowManager::GetInstance<T>(); }
};
