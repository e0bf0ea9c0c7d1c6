#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zavrin::App {

/// The entry points a script's `native` action can call, by name: on a phone the native layer
/// calls into the game through them (a reward message, for example), so a script plays that
/// part. Whoever wires the game fills the table; the script runner only calls it.
class NativeEntryPoints {
 public:
  /// The argument is the rest of the script line after the name ("10002"), possibly empty.
  using Handler = std::function<void(std::string_view argument)>;

  /// A second registration under a name replaces the first; an empty name or handler is refused.
  bool Register(std::string name, Handler handler);
  bool Has(std::string_view name) const { return m_Handlers.find(name) != m_Handlers.end(); }
  /// Runs the named handler; false (nothing run) when there is none.
  bool Call(std::string_view name, std::string_view argument) const;
  /// Sorted.
  std::vector<std::string> Names() const;

  /// Told of every call that finds its entry point, before the handler runs (a recorder of a
  /// run's inputs); empty: none.
  using Observer = std::function<void(std::string_view name, std::string_view argument)>;
  void SetObserver(Observer observer) { m_Observer = std::move(observer); }

 private:
  std::map<std::string, Handler, std::less<>> m_Handlers;
  Observer m_Observer;
};

}  // namespace Zavrin::App
