#pragma once
// Where each of the game's singletons lives, so that one reset point can start them afresh.

/// The one instance of T behind T::getInstance(): made on first use, deliberately never destroyed
/// at exit (other statics' destructors may still reach it), and deleted by reset() so that the next
/// use makes a fresh one (see app/GameReset.h).
template <class T>
class SingletonSlot {
public:
    /// The instance; make() (returning a new T) is called when there is none.
    template <class Make>
    static T* get(Make make) {
        if (!held()) held() = make();
        return held();
    }
    /// Deletes the instance, if any.
    static void reset() {
        delete held();
        held() = nullptr;
    }

private:
    static T*& held() {
        static T* instance = nullptr;
        return instance;
    }
};
