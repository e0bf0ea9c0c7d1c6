#pragma once

namespace Zavrin {

/// What one bite is worth: experience and stamina.
struct EatItem {
  int Exp = 0;
  int Sp = 0;
};

}  // namespace Zavrin
