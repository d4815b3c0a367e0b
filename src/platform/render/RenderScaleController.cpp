// RenderScaleController: the windows of frame costs, their medians, and the steps.
#include "platform/render/RenderScaleController.hpp"

#include <algorithm>

namespace rd {

namespace {

// Beyond this a frame was a pause (a scene loading, the window hidden), not a sign of load.
constexpr double kLongestInterval = 0.25;
constexpr double kLate = 1.5 * RenderScaleController::kBudget;

}  // namespace

void RenderScaleController::AddFrame(double busySeconds, double intervalSeconds) {
    if (frames_ < kWarmUpFrames) {
        ++frames_;
        return;
    }
    const bool late = intervalSeconds > kLate && intervalSeconds < kLongestInterval;
    costs_[filled_++] = late ? std::max(busySeconds, intervalSeconds) : busySeconds;
    if (filled_ < kWindow) return;
    filled_ = 0;
    auto middle = costs_.begin() + kWindow / 2;
    std::nth_element(costs_.begin(), middle, costs_.end());
    lastMedian_ = *middle;
    if (settling_) {
        settling_ = false;
        return;
    }
    if (windowsSinceRaise_ < kLongestRaiseWait) ++windowsSinceRaise_;
    Judge(*middle);
}

void RenderScaleController::Judge(double median) {
    if (checkLowered_) {
        checkLowered_ = false;
        if (median >= kGainShare * loweredAt_) {
            uselessFrom_[step_ - 1] = loweredAt_;
            ChangeStep(step_ - 1);
            return;
        }
    }
    if (median > kSlowShare * kBudget) {
        roomyWindows_ = 0;
        if (step_ + 1 >= kSteps.size()) return;  // the floor: as cheap as it gets
        const double useless = uselessFrom_[step_];
        if (useless > 0 && median < useless / kCheaperShare) return;
        // Taken back within the wait it needed: the busy time hid part of the cost.
        if (windowsSinceRaise_ <= kFirstRaiseWait) {
            raiseWait_ = std::min(raiseWait_ * 2, kLongestRaiseWait);
            failedFrom_[step_] = raisedAt_;
        }
        loweredAt_ = median;
        checkLowered_ = true;
        ChangeStep(step_ + 1);
        return;
    }
    if (step_ == 0) return;
    const double ratio = kSteps[step_ - 1] / kSteps[step_];
    const double failed = failedFrom_[step_ - 1];
    if (median * ratio * ratio > kRoomShare * kBudget ||
        (failed > 0 && median > kCheaperShare * failed)) {
        roomyWindows_ = 0;
        return;
    }
    if (++roomyWindows_ < raiseWait_) return;
    windowsSinceRaise_ = 0;
    raisedAt_ = median;
    ChangeStep(step_ - 1);
}

void RenderScaleController::ChangeStep(std::size_t step) {
    step_ = step;
    roomyWindows_ = 0;
    settling_ = true;
}

}  // namespace rd
