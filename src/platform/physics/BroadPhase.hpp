// BroadPhase: finds the pairs of boxes whose world bounds overlap, before the exact test.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/OrientedBox.hpp"

namespace rd {

enum class BroadPhase {
    AllPairs,       // every pair's bounds compared: no bookkeeping at all
    SweepAndPrune,  // bounds sorted along the axis of widest spread, kept sorted across steps
};

struct CandidatePair {
    std::uint32_t a;  // indices into the boxes
    std::uint32_t b;
};

void FindPairsAllPairs(const std::vector<OrientedBox>& boxes, std::vector<CandidatePair>& out);

// Keeps its sort order from step to step: boxes move little between steps, so the insertion
// sort that restores the order does close to n comparisons.
class SweepAndPrune {
  public:
    void FindPairs(const std::vector<OrientedBox>& boxes, std::vector<CandidatePair>& out);

  private:
    std::vector<std::uint32_t> order_;
    int axis_ = 2;
};

}  // namespace rd
