// RenderSettings: the one set of scene-wide render settings.
#include "platform/render/RenderSettings.hpp"

namespace rd {

RenderSettings RenderSettings::current_;

}  // namespace rd
