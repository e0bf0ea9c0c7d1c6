#pragma once

#include <string>

namespace Zavrin::App {

/// A run without a display and with nothing to do headless (no limit, no bot, no script, no
/// replay) would show nothing and wait forever: the program prints what can be done on such a
/// machine instead and exits with this code. The one place that decides what a display-less start
/// does.
inline constexpr int NoDisplayExitCode = 5;

/// The text printed then; `reason` is why no window could be opened.
std::string NoDisplayAdvice(const std::string& reason);

}  // namespace Zavrin::App
