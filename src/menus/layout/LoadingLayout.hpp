// LoadingLayout: where the loading panel's bar sits.
#pragma once

namespace rd::loading {

inline constexpr int kBarFrame = 0;  // the panel's first child
inline constexpr int kBarFill = 0;   // of the frame: the image whose fill grows

}  // namespace rd::loading
