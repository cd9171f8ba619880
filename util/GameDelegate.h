#pragma once

/// The back-key events of a screen, sent by its HardKeyLayer.
class GameDelegate {
public:
    virtual ~GameDelegate() = default;
    /// The back key was released while the key layer was ready.
    virtual void onFirstKeyClick() = 0;
    /// The back key was released again within the double-press window.
    virtual void onDoubleKey() = 0;
};
