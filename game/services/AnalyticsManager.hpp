// Analytics events: custom events with one integer parameter to the first service, the
// application's start and exit as "progress" events with one text parameter to the second. Every
// event is also kept in memory (the latest few thousand), which is what tests read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton.hpp"
#include "game/services/AnalyticsClient.hpp"

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    struct Event {
        std::string category, label; // event and parameter name
        int value = 0;
        std::string text; // a progress event's text value
    };
    static constexpr size_t kRecordedMax = 4096;

    static void CustomEvent(const std::string& tCustomEventName, const std::string& tParameterName,
                            int tParameterValue = 0);
    static void OnEventString_Progress(const std::string& tString);

    // The services events go to, besides the record; owned here, set by the scene.
    void AddClient(std::unique_ptr<AnalyticsClient> tClient);

    void Start() override;
    void OnDestroy() override;

    static inline thread_local std::vector<Event> mRecorded;
    static void ResetStatics();

private:
    static void Record(Event tEvent);
    std::vector<std::unique_ptr<AnalyticsClient>> mOwned;
    static inline thread_local std::vector<AnalyticsClient*> sClients;
};
