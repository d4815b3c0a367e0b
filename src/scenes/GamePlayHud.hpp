// GamePlayHud: the driving scene's screens: driving controls, pause menu, settings, start,
// game over and the not-enough-coins message, bound to the vehicle and the run controller.
#pragma once

namespace rd {

class GamePlayUI;
class Player;

// Makes the canvas that carries the run controller and wires every button; returns it.
GamePlayUI& BuildGamePlayHud(Player& player);

}  // namespace rd
