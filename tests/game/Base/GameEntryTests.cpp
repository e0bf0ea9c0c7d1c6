/*
 * Checks, by comparing addresses, that GameEntry's accessors return the running host's own
 * services, and that it is no longer ready once that host is destroyed.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkHost.h"
#include "game/Base/GameEntry.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

TEST(GameEntryTests, HandsOutTheHostsServicesUntilTheEntryGoes) {
  {
    Testing::GameTestHost game;
    ASSERT_TRUE(GameEntry::IsReady());
    EXPECT_EQ(&GameEntry::UI(), &game.Host().UI());
    EXPECT_EQ(&GameEntry::Setting(), &game.Host().Setting());
    EXPECT_EQ(&GameEntry::World(), &game.World());
    EXPECT_EQ(GameEntry::Skin().GetObject().GetName(), "Skin");
  }
  // The inner scope has ended here, so the host is gone.
  EXPECT_FALSE(GameEntry::IsReady());
}

}  // namespace
}  // namespace Zavrin
