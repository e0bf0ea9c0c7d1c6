#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace Zavrin {
class ProcedureMain;
}

/// Three more entry points of the native layer, beside the reward receiver: unlocking a skin,
/// a large experience grant and a revive. Lives on the framework's root object, so it outlasts
/// every scene change. The main procedure hands itself over when it is entered; the reference
/// is kept after it is left.
class AndroidAdHelper : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "AndroidAdHelper"; }

  static inline Zavrin::ProcedureMain* _procedureMain = nullptr;
  static void SetProcedureMain(Zavrin::ProcedureMain* value) { _procedureMain = value; }

  /// Stores (and saves) the unlock of skin `skinId` ("9003"), then refreshes the level form's
  /// entries. An id that is not a level number is refused with a warning.
  void UnlockSkin(std::string_view skinId);
  /// Queues the large experience grant the player takes from its level row.
  void AddExp();
  /// Restarts the game of the main procedure; "复活失败" when there is none.
  void Relife();
};
