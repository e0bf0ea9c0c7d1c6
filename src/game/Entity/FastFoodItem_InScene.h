#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// Food placed in the play scene itself: eaten the moment the creature touches it, then the
/// scene object is switched off for the rest of the visit. Template fields "addSp", "addExp".
class FastFoodItem_InScene final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "FastFoodItem_InScene"; }

  static constexpr int DefaultAddSp = 2;
  static constexpr int DefaultAddExp = 1;

  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;

  /// Adds a scene food to `object` from its template entry ("addSp", "addExp").
  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

  int AddSp() const { return _addSp; }
  int AddExp() const { return _addExp; }
  void SetAmounts(int addSp, int addExp) {
    _addSp = addSp;
    _addExp = addExp;
  }
  bool IsEated() const { return _isEated; }

 private:
  bool _isEated = false;
  float _eatedTimer = 0.0f;
  int _addSp = DefaultAddSp;
  int _addExp = DefaultAddExp;
};

}  // namespace Zavrin
