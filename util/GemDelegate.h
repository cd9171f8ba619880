#pragma once

class GameItem;

/// Receives each new coin item.
class GemDelegate {
public:
    virtual ~GemDelegate() = default;
    virtual void onGemGenerated(GameItem* item) = 0;
};
