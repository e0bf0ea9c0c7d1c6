/*
 * Fills a panel on request, then counts frame time until it is due to disappear.
 */
#include "game/Entity/MonsterInfo.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zavrin {

void MonsterInfo::Show(std::string_view monsterName, float hpPercent, std::string_view hpString,
                       std::string_view headSprite) {
  isShow = true;
  // Showing again restarts the wait: with a show time of 1 second, calls at 0 and 0.8 keep the
  // panel until just past 1.8.
  timer = 0.0f;
  // Each widget is optional; an unset one is skipped.
  if (monsterNameText != nullptr) monsterNameText->SetText(std::string(monsterName));
  if (monsterHpBar != nullptr) monsterHpBar->SetFillAmount(hpPercent);
  if (hpContentText != nullptr) hpContentText->SetText(std::string(hpString));
  if (Head != nullptr) Head->SetSprite(std::string(headSprite));
  GetObject().SetActive(true);
}

void MonsterInfo::Hide() { GetObject().SetActive(false); }

void MonsterInfo::Update() {
  if (!isShow) return;
  timer += GetWorld().GetTime().deltaTime;
  if (timer <= showTime) return;
  Hide();
  isShow = false;
  timer = 0.0f;
}

}  // namespace Zavrin
