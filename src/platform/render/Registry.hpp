// Registry: a live list of every component of one type, so the renderer walks only its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/SlotList.hpp"

namespace rd {

// Mixed into a component type T: each T adds itself on construction (copies too) and leaves on
// destruction by swapping with the last entry, so thousands of components come and go cheaply.
// The list order is therefore not creation order; serial() is, for those that sort by it.
template <class T>
class Registry {
    std::size_t index_ = 0;  // its place in the list
    using Entries = SlotList<Registry, &Registry::index_>;

  public:
    // The entries are kept as Registry pointers (T is not yet built when it joins) and turned
    // into T pointers as they are read.
    class List {
      public:
        class Iterator {
          public:
            explicit Iterator(typename Entries::const_iterator at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }
            bool operator==(const Iterator& other) const { return at_ == other.at_; }

          private:
            typename Entries::const_iterator at_;
        };
        Iterator begin() const { return Iterator(list_.begin()); }
        Iterator end() const { return Iterator(list_.end()); }
        std::size_t size() const { return list_.size(); }
        bool empty() const { return list_.empty(); }
    };

    static List all() { return {}; }
    std::uint64_t serial() const { return serial_; }

  protected:
    Registry() { Join(); }
    Registry(const Registry&) { Join(); }
    Registry& operator=(const Registry&) { return *this; }
    ~Registry() { list_.Remove(*this); }

  private:
    void Join() {
        serial_ = nextSerial_++;
        list_.Add(*this);
    }

    std::uint64_t serial_ = 0;
    static inline Entries list_;
    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace rd
