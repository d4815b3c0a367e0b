// SlotList: an unordered list of pointers whose entries know their own place in it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace rd {

// Each entry keeps its index in the member Slot (a pointer to an integer member of T), so it
// leaves in constant time: the last entry moves into its place. The order is therefore not the
// order of joining. An entry must be in at most one list of a kind and leave before it dies.
template <class T, auto Slot>
class SlotList {
  public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    void Add(T& entry) {
        entry.*Slot = static_cast<SlotType>(entries_.size());
        entries_.push_back(&entry);
    }

    // Only for an entry in this list.
    void Remove(T& entry) {
        const SlotType at = entry.*Slot;
        T* last = entries_.back();
        entries_[at] = last;
        last->*Slot = at;
        entries_.pop_back();
    }

    T* operator[](std::size_t index) const { return entries_[index]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    using SlotType = std::remove_cvref_t<decltype(std::declval<T&>().*Slot)>;

    std::vector<T*> entries_;
};

}  // namespace rd
