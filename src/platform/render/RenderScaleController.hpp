// RenderScaleController: the automatic render scale, stepped by how long the frames take.
#pragma once

#include <array>
#include <cstddef>

namespace rd {

// Made by the GL renderer, fed once per drawn frame; its scale is used while the choice is
// automatic. Judged over windows of frames by their median, so single hitches and noise change
// nothing: a step down when frames are consistently slow, a step up only when the next finer
// step is predicted to fit well inside the budget, after a long run of such windows. A step up
// that soon had to be taken back is not tried again until the frames below it have become
// clearly cheaper than they were then (a lighter scene, a machine less busy), and then only
// after twice the wait: a machine at the edge settles instead of swinging between two steps.
// A step down that made the frames no cheaper (the copy of a smaller picture over the window
// can cost a software rasteriser as much as the pixels saved) is taken back, and not tried
// again unless the frames get much slower still.
class RenderScaleController {
  public:
    static constexpr std::array<float, 5> kSteps{1.0f, 0.875f, 0.75f, 0.625f, 0.5f};
    static constexpr double kBudget = 1.0 / 60;  // seconds a frame may take
    // The first frames load scenes, build shaders and fill caches: they say nothing.
    static constexpr int kWarmUpFrames = 120;
    static constexpr int kWindow = 30;
    // Slow: a frame that kept the machine busy for more than this share of the budget.
    static constexpr double kSlowShare = 0.9;
    // Room: the next finer step, its cost predicted by its pixel count, within this share.
    static constexpr double kRoomShare = 0.6;
    // Windows in a row with room before the first step up; doubled after each failed one.
    static constexpr int kFirstRaiseWait = 4;
    static constexpr int kLongestRaiseWait = 240;
    // After a failed step up: the share of the cost it was tried at that frames must come under.
    static constexpr double kCheaperShare = 0.75;
    // A step down must bring the frames under this share of what they cost before it.
    static constexpr double kGainShare = 0.95;

    // One drawn frame: busySeconds kept this thread working (the wait for the previous frame's
    // pixels included); intervalSeconds since the drawn frame before (0: unknown). A frame that
    // came late by more than half a frame counts its whole interval.
    void AddFrame(double busySeconds, double intervalSeconds);
    float scale() const { return kSteps[step_]; }
    int raiseWait() const { return raiseWait_; }
    // The median of the last window judged, in seconds.
    double lastMedian() const { return lastMedian_; }

  private:
    void Judge(double median);
    void ChangeStep(std::size_t step);

    int frames_ = 0;
    std::array<double, kWindow> costs_{};
    int filled_ = 0;
    std::size_t step_ = 0;
    int roomyWindows_ = 0;
    int raiseWait_ = kFirstRaiseWait;
    int windowsSinceRaise_ = kLongestRaiseWait;  // none yet
    double raisedAt_ = 0;                        // the median that judged the last step up
    double loweredAt_ = 0;       // the median that judged the last step down, until it is checked
    bool checkLowered_ = false;  // the first window judged after a step down checks its gain
    // By step: the median at which a step down from it gained nothing; 0: none.
    std::array<double, kSteps.size()> uselessFrom_{};
    // By step: the median one step below at which a step up to it failed; 0: none failed.
    std::array<double, kSteps.size()> failedFrom_{};
    bool settling_ = false;  // the window after a change is not judged
    double lastMedian_ = 0;
};

}  // namespace rd
