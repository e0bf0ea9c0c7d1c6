#pragma once

#include <string_view>

namespace Framework::Utf8 {

/// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) without NUL
/// bytes: what a text asset must be.
bool IsValidText(std::string_view bytes);

}  // namespace Framework::Utf8
