// GamePlayUI: the run controller of the driving scene; for now the statics other parts share.
#pragma once

namespace rd {

class GamePlayUI {
  public:
    // Cleared by the siren, set again at every run start; judged at the end of a won run.
    static inline bool isPlayerWonWithoutHorn = true;
};

}  // namespace rd
