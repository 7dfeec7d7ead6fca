#pragma once
#include <functional>
#include <vector>

namespace Vexbrook {

// A multicast per-frame callback. Each subscriber has a key and is held once however often it
// subscribes. Handlers run in the order they subscribed; one that unsubscribes while the event
// runs (itself included) runs no more, and one that subscribes then runs from the next Invoke.
class AnimationUIEvent {
public:
    using Handler = std::function<void()>;

    void Add(const void* key, Handler handler);
    void Remove(const void* key);
    bool Contains(const void* key) const;
    void Invoke();

private:
    struct Entry {
        const void* key;
        Handler handler;
        bool removed = false;
    };
    template <class List>
    static auto* Find(List& list, const void* key);
    void Compact();

    std::vector<Entry> entries_;
    // Subscribed during Invoke: kept apart so that the running handler is never moved.
    std::vector<Entry> added_;
    bool invoking_ = false;
};

}  // namespace Vexbrook
