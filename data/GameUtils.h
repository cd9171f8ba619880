#pragma once
#include "engine/base/Geometry.h"

/// The visible screen size, recorded once for the entities that place themselves by it.
class GameUtils {
public:
    /// The single instance, made on first use with the director's visible size.
    static GameUtils* getInstance();

    virtual ~GameUtils() = default;
    virtual ve::Size getVisibleSize();
    virtual void setVisibleSize(float width, float height);

private:
    GameUtils();
    ve::Size visibleSize_;
};
