// Our own local-notification service, standing in for the device's: the pending notifications are
// kept in notifications.json in the profile folder (memory when the run has none), each with the
// moment it shows, and `vantor --notifications` lists them.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/aircraft/ObjectBase.hpp"
#include "game/core/WallClock.hpp"
#include "game/services/NotificationClient.hpp"

namespace eng {
class PreferenceStore;
}

class LocalNotifications : public ObjectBase, public NotificationClient {
public:
    static constexpr const char* kFileName = "notifications.json";

    LocalNotifications();
    ~LocalNotifications() override;
    void SetStore(std::unique_ptr<eng::PreferenceStore> tStore);
    // The service's clock; tests set their own.
    std::function<std::time_t()> mNow = WallClock::Now;

    void Cancel(int tId) override;
    void Schedule(const LocalNotification& tNotification) override;

    struct Pending {
        LocalNotification notification;
        std::time_t scheduledAt = 0;
        std::time_t showsAt = 0;
    };
    std::vector<Pending> PendingList() const;
    // What is pending in `tStore`, for people: one block per notification, the times in local time.
    static std::string Describe(const eng::PreferenceStore& tStore, std::time_t tNow);
    const eng::PreferenceStore& store() const { return *mStore; }

private:
    static std::vector<Pending> Read(const eng::PreferenceStore& tStore);
    std::unique_ptr<eng::PreferenceStore> mStore;
};
