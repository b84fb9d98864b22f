// What the game asks of its second advert network: placements that are ready or not, and their
// content shown with an optional finish callback.
#pragma once

#include <functional>
#include <string>

class VideoAdContent {
public:
    enum class ShowResult { Finished, Skipped, Failed };
    virtual ~VideoAdContent() = default;
    virtual bool IsShowable() const = 0;
    virtual void Show(std::function<void(ShowResult)> tOnFinish = {}) = 0;
};

class VideoAdClient {
public:
    virtual ~VideoAdClient() = default;
    virtual void Initialize(const std::string& tGameId, bool tTestMode) = 0;
    virtual bool IsReady(const std::string& tPlacementId) const = 0;
    // The placement's content, owned by the client; null for a placement it does not know.
    virtual VideoAdContent* GetPlacementContent(const std::string& tPlacementId) = 0;
};
