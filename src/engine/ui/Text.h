#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Graphic.h"

namespace Engine {

/// A line or block of UTF-8 text drawn in the widget's rectangle.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string_view TypeName() const override { return "Text"; }

  const std::string& GetText() const { return m_Text; }
  /// Copies into the text's own storage: a label rewritten every frame with text of about the
  /// same length allocates nothing.
  void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }
  /// The dictionary key whose text of the current language this shows; empty for a text that
  /// is the same in every language (a number, a symbol) or that its form writes itself.
  const std::string& GetKey() const { return m_Key; }
  void SetKey(std::string key) { m_Key = std::move(key); }
  /// Font asset name; empty uses the front end's main font.
  const std::string& GetFont() const { return m_Font; }
  void SetFont(std::string font) { m_Font = std::move(font); }
  /// Canvas units per line.
  int GetFontSize() const { return m_FontSize; }
  void SetFontSize(int size) { m_FontSize = size; }
  Alignment GetAlignment() const { return m_Alignment; }
  void SetAlignment(Alignment alignment) { m_Alignment = alignment; }

 private:
  std::string m_Text;
  std::string m_Key;
  std::string m_Font;
  int m_FontSize = 14;
  Alignment m_Alignment = Alignment::UpperLeft;
};

}  // namespace Engine
