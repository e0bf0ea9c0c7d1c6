#include "app/gl/ui/TextLayout.h"

#include <cmath>

namespace Zavrin::Gl {
namespace {

using Alignment = Engine::Text::Alignment;

/// End of the UTF-8 sequence that starts at `at`. A broken sequence ends at its first byte that
/// is not a continuation byte, so a cut character never swallows the one after it.
std::size_t NextCodePoint(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    ++end;
  return end;
}

/// Whether a line may break before a code point starting with these bytes: ideographs,
/// kana and full-width forms (all at U+2E80 and above, three bytes or more in UTF-8).
bool IsWide(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xF0) return true;
  if (lead < 0xE0 || at + 1 >= text.size()) return false;
  // U+2E80 is E2 BA 80: everything from E2 BA on, and every lead above E2.
  return lead > 0xE2 || static_cast<unsigned char>(text[at + 1]) >= 0xBA;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  while (true) {
    paragraph = TrimSpaces(paragraph);
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
      lines.emplace_back(paragraph);
      return;
    }
    // The longest prefix that fits, remembering the last place a break is allowed.
    std::size_t fits = 0;       // end of the last code point that still fits
    std::size_t lastBreak = 0;  // end of the line at the last allowed break
    std::size_t at = 0;
    bool previousWide = false;
    while (at < paragraph.size()) {
      const std::size_t next = NextCodePoint(paragraph, at);
      const bool wide = IsWide(paragraph, at);
      if (at > 0 && (paragraph[at] == ' ' || wide || previousWide)) lastBreak = at;
      if (measure(paragraph.substr(0, next)) > maxWidth) break;
      fits = next;
      at = next;
      previousWide = wide;
    }
    std::size_t end = lastBreak > 0 ? lastBreak : fits;
    if (end == 0) end = NextCodePoint(paragraph, 0);  // too wide alone
    lines.emplace_back(TrimSpaces(paragraph.substr(0, end)));
    paragraph.remove_prefix(end);
    if (TrimSpaces(paragraph).empty()) return;
  }
}

int Column(Alignment alignment) {
  switch (alignment) {
    case Alignment::UpperLeft:
    case Alignment::MiddleLeft:
    case Alignment::LowerLeft: return 0;
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter: return 1;
    default: return 2;
  }
}

int Row(Alignment alignment) {  // 0 upper, 1 middle, 2 lower
  switch (alignment) {
    case Alignment::UpperLeft:
    case Alignment::UpperCenter:
    case Alignment::UpperRight: return 0;
    case Alignment::MiddleLeft:
    case Alignment::MiddleCenter:
    case Alignment::MiddleRight: return 1;
    default: return 2;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view paragraph = text.substr(0, end);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(paragraph, maxWidth, measure, lines);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Engine::Vec2 PlaceTextBlock(const Engine::Rect& rect, Engine::Vec2 blockSize, Alignment alignment) {
  const float x = rect.min.x + (rect.size.x - blockSize.x) * 0.5f * static_cast<float>(Column(alignment));
  const float y = rect.min.y + (rect.size.y - blockSize.y) * 0.5f * static_cast<float>(2 - Row(alignment));
  return {std::round(x), std::round(y)};
}

int LineOffset(int lineWidth, int blockWidth, Alignment alignment) {
  return (blockWidth - lineWidth) * Column(alignment) / 2;
}

}  // namespace Zavrin::Gl
