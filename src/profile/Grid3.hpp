// Grid3: a three-dimensional array stored flat, first index outermost (city-major).
#pragma once

#include <cassert>
#include <vector>

namespace rd {

template <class T>
class Grid3 {
  public:
    Grid3() = default;  // absent: no dimensions, no elements
    Grid3(int d0, int d1, int d2, T fill = T{})
        : d0_(d0), d1_(d1), d2_(d2), cells_(static_cast<std::size_t>(d0 * d1 * d2), fill) {}

    bool empty() const { return cells_.empty(); }
    int GetLength(int dimension) const { return dimension == 0 ? d0_ : dimension == 1 ? d1_ : d2_; }
    int size() const { return static_cast<int>(cells_.size()); }

    // Element (i × d1 + j) × d2 + k of the flat storage.
    static constexpr int FlatIndex(int i, int j, int k, int d1, int d2) {
        return (i * d1 + j) * d2 + k;
    }

    T& operator()(int i, int j, int k) { return cells_[Index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return cells_[Index(i, j, k)]; }
    T& flat(int index) { return cells_[static_cast<std::size_t>(index)]; }
    const T& flat(int index) const { return cells_[static_cast<std::size_t>(index)]; }

    bool operator==(const Grid3&) const = default;

  private:
    std::size_t Index(int i, int j, int k) const {
        assert(i >= 0 && i < d0_ && j >= 0 && j < d1_ && k >= 0 && k < d2_);
        return static_cast<std::size_t>(FlatIndex(i, j, k, d1_, d2_));
    }

    int d0_ = 0;
    int d1_ = 0;
    int d2_ = 0;
    std::vector<T> cells_;
};

}  // namespace rd
