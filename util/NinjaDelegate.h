#pragma once

/// Told by a Ninja when it was hit (still alive) and when its health ran out.
class NinjaDelegate {
public:
    virtual ~NinjaDelegate() = default;
    virtual void onNinjaGetHit() = 0;
    virtual void onNinjaDie() = 0;
};
