#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/ScratchFolder.h"

namespace Zavrin::Desktop::Testing {

/// Points fontconfig at a configuration of its own for the object's life: only the font
/// folders given (none: a machine without fonts). The variable's earlier value comes back after.
class FontConfigScope {
 public:
  explicit FontConfigScope(std::initializer_list<std::string_view> fontFolders = {}) {
    std::string config =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (std::string_view folder : fontFolders) config += "  <dir>" + std::string(folder) + "</dir>\n";
    config += "</fontconfig>\n";
    m_Folder.Write("fonts.conf", config);
    if (const char* previous = getenv("FONTCONFIG_FILE")) m_Previous = previous;
    setenv("FONTCONFIG_FILE", (m_Folder / "fonts.conf").c_str(), 1);
  }
  ~FontConfigScope() {
    if (m_Previous) {
      setenv("FONTCONFIG_FILE", m_Previous->c_str(), 1);
    } else {
      unsetenv("FONTCONFIG_FILE");
    }
  }
  FontConfigScope(const FontConfigScope&) = delete;
  FontConfigScope& operator=(const FontConfigScope&) = delete;

 private:
  ::Testing::ScratchFolder m_Folder{"zavrin-fonts"};
  std::optional<std::string> m_Previous;
};

}  // namespace Zavrin::Desktop::Testing
