// A list of listeners called in order, for button clicks and text edits. Listeners may add or
// remove listeners while it runs; those added during a call wait for the next one.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener l) { mListeners.push_back(std::move(l)); }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t listenerCount() const { return mListeners.size(); }

    void Invoke(Args... args) {
        const size_t n = mListeners.size();
        for (size_t i = 0; i < n && i < mListeners.size(); ++i) {
            // A copy, so a listener that clears the list does not destroy itself mid-call.
            Listener l = mListeners[i];
            l(args...);
        }
    }

private:
    std::vector<Listener> mListeners;
};

} // namespace eng
