#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"
#include "framework/event/EventPool.h"
#include "framework/scene/MemoryAssetReader.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/TemplateSceneBuilder.h"

namespace Framework::Testing {

/// A scene manager in a small world: scene files in memory (`reader`), built with the engine's
/// templates, the event pool and the manager in the frame's module order, stepped by the
/// world's frame. Fixtures derive from it and add their scenes and handlers.
struct SceneTestWorld {
  SceneTestWorld() {
    events = &modules.AddModule(std::make_unique<EventPool>());
    manager = &modules.AddModule(std::make_unique<SceneManager>(world, reader, *events, builder));
    world.AddSystem(std::make_unique<FrameworkSystem>(modules));
  }
  ~SceneTestWorld() { modules.Shutdown(); }
  SceneTestWorld(const SceneTestWorld&) = delete;
  SceneTestWorld& operator=(const SceneTestWorld&) = delete;

  Engine::World world;
  MemoryAssetReader reader;
  Engine::ComponentRegistry registry;
  Engine::TemplateLibrary library{
      [this](std::string_view path, std::string* error) { return reader.ReadText(path, error); }};
  TemplateSceneBuilder builder{registry, library};
  ModuleRegistry modules;
  EventPool* events = nullptr;
  SceneManager* manager = nullptr;
};

}  // namespace Framework::Testing
