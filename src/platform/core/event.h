// A list of handlers that are called in the order they were added. A subscription ends with its owner.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/ref.h"

namespace Tovra {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const Tracked* owner, Handler handler) { Insert({std::move(handler), owner->Life(), false}); }
  template <class T, class Result, class... Parameters>
  void Add(T* owner, Result (T::*method)(Parameters...)) {
    Add(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  // The scene's own wiring, which RemoveListeners leaves alone. Without an owner it lasts as long as the event.
  void Bind(Handler handler) { Insert({std::move(handler), {}, true}); }
  void Bind(const Tracked* owner, Handler handler) { Insert({std::move(handler), owner->Life(), true}); }
  template <class T, class Result, class... Parameters>
  void Bind(T* owner, Result (T::*method)(Parameters...)) {
    Bind(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  void Remove(const Tracked* owner) {
    std::erase_if(listeners, [&](const Listener& listener) { return listener.owner == owner->Life(); });
  }
  void RemoveListeners() {
    std::erase_if(listeners, [](const Listener& listener) { return !listener.bound; });
  }

  // Handlers added or removed meanwhile count from the next call.
  void operator()(Args... args) const {
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) {
      if (!listener.HasEnded()) listener.handler(args...);
    }
  }

 private:
  struct Listener {
    Handler handler;
    Lifetime owner;
    bool bound = false;

    bool HasEnded() const { return owner != Lifetime{} && !owner.IsAlive(); }
  };

  void Insert(Listener listener) {
    std::erase_if(listeners, [](const Listener& old) { return old.HasEnded(); });
    listeners.push_back(std::move(listener));
  }

  std::vector<Listener> listeners;
};

}  // namespace Tovra
