/*
 * Walks the bytes one sequence at a time, rebuilding each code point and stopping at the first
 * fault; empty input is valid.
 */
#include "framework/resource/Utf8.h"

namespace Framework::Utf8 {

bool IsValidText(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c == 0) return false;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    unsigned int codePoint = 0;
    unsigned int minimum = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2, codePoint = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, codePoint = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, codePoint = c & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Checked before the continuation bytes are touched, so a cut-off sequence never reads past
    // the end.
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // C1 BF decodes to 0x7F, below the two-byte minimum 0x80, so it is refused as overlong.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    p += length;
  }
  return true;
}

}  // namespace Framework::Utf8
