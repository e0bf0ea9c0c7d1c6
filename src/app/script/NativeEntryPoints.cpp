#include "app/script/NativeEntryPoints.h"

namespace Zavrin::App {

bool NativeEntryPoints::Register(std::string name, Handler handler) {
  if (name.empty() || !handler) return false;
  m_Handlers.insert_or_assign(std::move(name), std::move(handler));
  return true;
}

bool NativeEntryPoints::Call(std::string_view name, std::string_view argument) const {
  const auto it = m_Handlers.find(name);
  if (it == m_Handlers.end()) return false;
  // A handler may register or replace entry points; run a copy so that cannot pull it away.
  const Handler handler = it->second;
  if (m_Observer) m_Observer(name, argument);
  handler(argument);
  return true;
}

std::vector<std::string> NativeEntryPoints::Names() const {
  std::vector<std::string> names;
  names.reserve(m_Handlers.size());
  for (const auto& entry : m_Handlers) names.push_back(entry.first);
  return names;
}

}  // namespace Zavrin::App
