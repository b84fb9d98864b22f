// What the game asks of the device's local-notification service: cancel the pending notification
// of an id, and schedule one that shows once after a delay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LocalNotification {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string text;
    std::string ticker;
    bool sound = true;
    std::string soundName; // empty: the default sound
    bool vibrate = true;
    bool lights = true;
    std::string largeIcon;
    std::string smallIcon;
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    std::string channel;
    std::vector<std::string> actions;
};

class NotificationClient {
public:
    virtual ~NotificationClient() = default;
    virtual void Cancel(int tId) = 0;
    virtual void Schedule(const LocalNotification& tNotification) = 0;
};
