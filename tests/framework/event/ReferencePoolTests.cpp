/*
 * Checks that a reference pool recycles released records by type, keeps correct counts and rejects
 * wrong releases. Records stay owned by the pool: Acquire lends one out, and Release clears it and
 * makes it available to the next Acquire of that type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"
#include "framework/event/ReferencePool.h"

namespace Framework {
namespace {

class Note : public Reference {
 public:
  // Counts the calls and keeps text, so a test can see that the pool itself resets no fields.
  void Clear() override { ++clears; }
  std::string text;
  int clears = 0;
};

class Other : public Reference {};

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assert throws here, which lets the misuse test go on after each bad release.
    Engine::SetAssertHandler([](std::string_view expression, std::string_view, std::string_view, int) {
      throw std::logic_error(std::string(expression));
    });
  }
  void TearDown() override { Engine::SetAssertHandler({}); }

  ReferencePool pool;
};

TEST_F(ReferencePoolTest, ReleasedRecordIsClearedAndHandedOutAgainWithItsFields) {
  Note* first = pool.Acquire<Note>();
  first->text = "kept";
  pool.Release(first);
  // Reading a released record works because the pool keeps it allocated.
  EXPECT_EQ(first->clears, 1);

  Note* again = pool.Acquire<Note>();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->text, "kept");  // Clear of this type leaves fields alone

  const ReferencePoolInfo info = pool.Info<Note>();
  // One record was created but lent twice, so addCount is 1 while acquireCount is 2.
  EXPECT_EQ(info.addCount, 1u);
  EXPECT_EQ(info.acquireCount, 2u);
  EXPECT_EQ(info.releaseCount, 1u);
  EXPECT_EQ(info.usingCount, 1u);
  EXPECT_EQ(info.unusedCount, 0u);
}

TEST_F(ReferencePoolTest, EachTypeHasItsOwnPoolAndNewRecordsOnlyWhenNoneIsFree) {
  Note* a = pool.Acquire<Note>();
  Note* b = pool.Acquire<Note>();
  Other* o = pool.Acquire<Other>();
  EXPECT_NE(a, b);
  pool.Release(a);
  pool.Release(o);
  // The free record a is preferred to a new one, so addCount stays at 2 after three acquires.
  EXPECT_EQ(pool.Acquire<Note>(), a);
  EXPECT_EQ(pool.Info<Note>().addCount, 2u);
  EXPECT_EQ(pool.Info<Other>().unusedCount, 1u);
  EXPECT_EQ(pool.Info<Other>().usingCount, 0u);
}

TEST_F(ReferencePoolTest, TypeNeverAcquiredReportsZeros) {
  const ReferencePoolInfo info = pool.Info<Other>();
  EXPECT_EQ(info.addCount + info.acquireCount + info.usingCount + info.unusedCount, 0u);
}

TEST_F(ReferencePoolTest, MisusedReleaseIsABug) {
  Note* note = pool.Acquire<Note>();
  pool.Release(note);
  EXPECT_THROW(pool.Release(note), std::logic_error);  // twice

  ReferencePool otherPool;
  // Right type but lent by another pool, so this pool must refuse it.
  Note* foreign = otherPool.Acquire<Note>();
  EXPECT_THROW(pool.Release(foreign), std::logic_error);

  Note stray;
  EXPECT_THROW(pool.Release(&stray), std::logic_error);
  EXPECT_THROW(pool.Release(nullptr), std::logic_error);
  // Only the one valid release counts; the four rejected ones leave the number alone.
  EXPECT_EQ(pool.Info<Note>().releaseCount, 1u);
}

}  // namespace
}  // namespace Framework
