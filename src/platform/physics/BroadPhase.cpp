// BroadPhase: all pairs, and sweep and prune along one axis.
#include "platform/physics/BroadPhase.hpp"

#include <numeric>

namespace rd {

// Turns a list of boxes into index pairs whose bounds overlap, either by testing each pair or by
// sorting the boxes along one axis and testing only those whose intervals meet there. Both routes
// append to out without clearing it and put the smaller index first, though the order of the pairs
// can differ.
void FindPairsAllPairs(const std::vector<OrientedBox>& boxes, std::vector<CandidatePair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = i + 1; j < n; ++j) {
            if (boxes[i].BoundsOverlap(boxes[j])) out.push_back({i, j});
        }
    }
}

namespace {

// The axis along which the centres spread widest separates the most pairs.
int WidestAxis(const std::vector<OrientedBox>& boxes) {
    // Needs at least one box; FindPairs returns early below two.
    Vector3 low = boxes.front().center;
    Vector3 high = low;
    for (const OrientedBox& box : boxes) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], box.center[k]);
            high[k] = std::max(high[k], box.center[k]);
        }
    }
    const Vector3 spread = high - low;
    // Ties go to x, then y: a spread of (5, 5, 2) picks x.
    if (spread.x >= spread.y && spread.x >= spread.z) return 0;
    return spread.y >= spread.z ? 1 : 2;
}

}  // namespace

void SweepAndPrune::FindPairs(const std::vector<OrientedBox>& boxes,
                              std::vector<CandidatePair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    if (n < 2) return;
    // A changed count restarts from index order. With the same count the old order remains a valid
    // permutation, even if the axis changes, because the sort below runs on each call.
    if (order_.size() != n) {
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), 0u);
    }
    axis_ = WidestAxis(boxes);
    const int k = axis_;
    for (std::uint32_t i = 1; i < n; ++i) {
        const std::uint32_t moving = order_[i];
        const float key = boxes[moving].boundsMin[k];
        std::uint32_t j = i;
        for (; j > 0 && boxes[order_[j - 1]].boundsMin[k] > key; --j)
            order_[j] = order_[j - 1];
        order_[j] = moving;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const OrientedBox& first = boxes[order_[i]];
        const float end = first.boundsMax[k];
        // Starts are ascending, so the first one at or past end rules out the rest: with intervals
        // 0..2, 1..3 and 2.5..4, the first box is tested only against the second.
        for (std::uint32_t j = i + 1; j < n && boxes[order_[j]].boundsMin[k] < end; ++j) {
            if (!first.BoundsOverlap(boxes[order_[j]])) continue;
            const std::uint32_t a = order_[i];
            const std::uint32_t b = order_[j];
            out.push_back(a < b ? CandidatePair{a, b} : CandidatePair{b, a});
        }
    }
}

}  // namespace rd
