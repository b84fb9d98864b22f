// What the game asks of its two analytics services: the first takes an event with a map of
// integer parameters (the game always sends one), the second an event with one text parameter.
// Sending is fire-and-forget: nothing comes back.
#pragma once

#include <map>
#include <string>

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void CustomEvent(const std::string& tName, const std::map<std::string, int>& tParameters) = 0;
    virtual void TextEvent(const std::string& tName, const std::string& tParameter,
                           const std::string& tValue) = 0;
};
