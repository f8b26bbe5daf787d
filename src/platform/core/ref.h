// A reference that reads as empty once its target is gone.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tovra {

// Names one lifetime: a slot, and the generation of that slot's tenant.
struct Lifetime {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
  bool operator==(const Lifetime&) const = default;

  static inline std::vector<uint32_t> generations;
};

// Base of whatever a Ref can point at and an event subscription can belong to.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  Lifetime Life() const { return lifetime; }

 protected:
  // Empties every reference ahead of the destructor.
  void EndLife();

 private:
  Lifetime lifetime;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : pointer(target), lifetime(target ? target->Life() : Lifetime{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(!std::same_as<T, U> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return lifetime.IsAlive() ? pointer : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  T* pointer = nullptr;
  Lifetime lifetime;
};

}  // namespace Tovra
