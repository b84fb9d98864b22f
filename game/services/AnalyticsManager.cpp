#include "game/services/AnalyticsManager.hpp"

#include <algorithm>

void AnalyticsManager::ResetStatics() {
    mRecorded.clear();
    sClients.clear();
    Singleton<AnalyticsManager>::ResetStatics();
}

void AnalyticsManager::Record(Event tEvent) {
    // The record's room is taken once, at the first event: filling it up would otherwise grow a long
    // session's memory by doublings for hours (about 0.9 MB in four, found by the soak run).
    if (mRecorded.capacity() < kRecordedMax + 1) mRecorded.reserve(kRecordedMax + 1);
    mRecorded.push_back(std::move(tEvent));
    if (mRecorded.size() > kRecordedMax)
        mRecorded.erase(mRecorded.begin(), mRecorded.begin() + static_cast<std::ptrdiff_t>(kRecordedMax / 2));
}

void AnalyticsManager::CustomEvent(const std::string& tCustomEventName, const std::string& tParameterName,
                                   int tParameterValue) {
    Record({tCustomEventName, tParameterName, tParameterValue, {}});
    const std::map<std::string, int> parameters = {{tParameterName, tParameterValue}};
    for (AnalyticsClient* c : sClients) c->CustomEvent(tCustomEventName, parameters);
}

void AnalyticsManager::OnEventString_Progress(const std::string& tString) {
    Record({"progress", "EventName", 0, tString});
    for (AnalyticsClient* c : sClients) c->TextEvent("progress", "EventName", tString);
}

void AnalyticsManager::AddClient(std::unique_ptr<AnalyticsClient> tClient) {
    if (!tClient) return;
    sClients.push_back(tClient.get());
    mOwned.push_back(std::move(tClient));
}

void AnalyticsManager::Start() {
    OnEventString_Progress("AppStart");
}

void AnalyticsManager::OnDestroy() {
    for (const auto& c : mOwned)
        sClients.erase(std::remove(sClients.begin(), sClients.end(), c.get()), sClients.end());
    mOwned.clear();
}
