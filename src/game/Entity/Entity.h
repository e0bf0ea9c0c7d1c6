#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "framework/entity/EntityLogic.h"
#include "game/Entity/EntityData.h"

namespace Engine {
class Animation;
}
namespace Framework {
class Entity;
}

namespace Zavrin {

/// Base of every entity logic of the game. Shown with a std::shared_ptr<EntityData> as user
/// data (EntityExtension::ShowEntity builds it); keeps the record while shown and after a hide.
/// Subclasses that override OnShow run this one first.
class Entity : public Framework::EntityLogic {
 public:
  std::string_view TypeName() const override { return "Entity"; }

  int Id() const { return GetId(); }
  /// The record of the last show; null when that show carried something else.
  const std::shared_ptr<EntityData>& EntityDataRecord() const { return m_EntityData; }

  void OnInit(const std::any& userData) override;
  /// Keeps the record, names the object "[Entity <id>]" and puts it at the record's
  /// position and rotation with unit scale.
  void OnShow(const std::any& userData) override;

  /// The record carried by a show's user data, or null.
  static std::shared_ptr<EntityData> DataFrom(const std::any& userData);
  /// The record as a subclass type, or null when it is another kind.
  template <class T>
  static std::shared_ptr<T> DataFrom(const std::any& userData) {
    return std::dynamic_pointer_cast<T>(DataFrom(userData));
  }

  /// The record of a shown entity whose logic is one of the game's, or null (another logic,
  /// or a show that carried no record).
  static const EntityData* RecordOf(const Framework::Entity& entity);
  /// The record as a subclass type, or null when it is another kind.
  template <class T>
  static const T* RecordOf(const Framework::Entity& entity) {
    return dynamic_cast<const T*>(RecordOf(entity));
  }

 protected:
  std::shared_ptr<EntityData> m_EntityData;
  /// The object's animation component, looked up once at init; may be null.
  Engine::Animation* CachedAnimation = nullptr;
};

}  // namespace Zavrin
