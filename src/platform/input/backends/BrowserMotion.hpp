// BrowserMotion: the browser's device motion as the accelerometer of the input source, so the
// vehicle's tilt steering works on a phone as it would with a native accelerometer.
#pragma once

namespace rd {

class SdlInputSource;

// From now on each device-motion event sets the source's acceleration, in the game's axes:
// x to the right of the screen as it is held, y up it, z out of it, in g, pointing the way
// gravity pulls (lying face up reads 0, 0, -1). Browsers report the opposite (the push that holds
// the phone up), iOS Safari with every sign turned: -1/g on the others, +1/g there. The reading is
// turned with the screen, so a landscape game steers with its own x. Stop before the source goes.
void FollowDeviceMotion(SdlInputSource& input);
void StopFollowingDeviceMotion();

}  // namespace rd
