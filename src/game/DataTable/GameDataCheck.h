#pragma once

#include <string>
#include <vector>

namespace Zavrin {

/// The start-up check of the data play reads without asking: the rows of the level stats, the
/// player, the monsters, the hit effect, every entity the game shows and its template, the
/// levels of the level form (each also a skin), and the pages of the HUD's tutorial. Run once
/// when the preload has every table, so a broken asset is reported at launch, one error line
/// per missing item, instead of failing somewhere in play. The game goes on either way.
namespace GameDataCheck {

/// Every missing item, one sentence each, in a fixed order.
std::vector<std::string> FindProblems();
/// Logs each problem as an error; returns how many there were.
int Run();

}  // namespace GameDataCheck

}  // namespace Zavrin
