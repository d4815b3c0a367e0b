// HookList: the behaviours one per-frame hook is called on, in creation order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rd {

class Behaviour;

// Safe to change while it is being walked: removals leave a hole, additions wait in a side
// list and join, in order, at the start of the next walk.
class HookList {
  public:
    void Add(Behaviour* behaviour, std::uint64_t order) { pending_.push_back({order, behaviour}); }

    void Remove(Behaviour* behaviour, std::uint64_t order) {
        auto at = std::lower_bound(items_.begin(), items_.end(), order, ByOrder{});
        for (; at != items_.end() && at->order == order; ++at) {
            if (at->behaviour != behaviour) continue;  // an earlier hole of the same behaviour
            at->behaviour = nullptr;
            ++holes_;
            break;
        }
        std::erase_if(pending_, [&](const Entry& e) { return e.behaviour == behaviour; });
    }

    template <class Call>
    void Each(Call call) {
        Merge();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Behaviour* behaviour = items_[i].behaviour) call(behaviour);
        }
        if (holes_ * 4 > items_.size()) {
            std::erase_if(items_, [](const Entry& e) { return e.behaviour == nullptr; });
            holes_ = 0;
        }
    }

    std::size_t size() const { return items_.size() - holes_ + pending_.size(); }

  private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;
    };
    struct ByOrder {
        bool operator()(const Entry& e, std::uint64_t order) const { return e.order < order; }
    };

    void Merge() {
        if (pending_.empty()) return;
        auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
        std::sort(pending_.begin(), pending_.end(), byOrder);
        const auto middle = static_cast<std::ptrdiff_t>(items_.size());
        items_.insert(items_.end(), pending_.begin(), pending_.end());
        std::inplace_merge(items_.begin(), items_.begin() + middle, items_.end(), byOrder);
        pending_.clear();
    }

    std::vector<Entry> items_;
    std::vector<Entry> pending_;
    std::size_t holes_ = 0;
};

}  // namespace rd
