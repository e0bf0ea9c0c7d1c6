#pragma once

#include <string>
#include <string_view>

namespace Framework {

class ConfigManager;

/// Adds the entries of a configuration file's text: lines cut and skipped as in a data table;
/// each data line has exactly four tab-separated cells (unread, name, note, value). All or
/// nothing: a line without four cells ("Can not parse config '<text>'.") or a name that is
/// empty or already present ("Can not add raw string with config name '<name>' which may be
/// invalid or duplicate.") is a warning, and nothing of the text is added. `error`, when given,
/// gets the warning's text.
bool ParseConfigText(std::string_view text, ConfigManager& configs, std::string* error = nullptr);

}  // namespace Framework
