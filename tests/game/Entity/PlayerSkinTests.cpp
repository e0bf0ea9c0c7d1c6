// The chosen skin dressing the creature's body, and the shipped creature template.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "PlayerTestWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/datanode/DataNodeManager.h"
#include "game/Base/Constant.h"
#include "game/Entity/PickupParent.h"
#include "game/Entity/PlayerAnimation.h"
#include "game/Entity/PlayerSkin.h"
#include "game/Event/PlayerAttack1EventArgs.h"

namespace Zavrin {
namespace {

// Follows a chosen level id to the material on the creature's body: first by calling
// PlayerSkin::ApplySkin on a bare renderer, then by showing creatures in a scratch world, and last
// on the template that ships with the game. In the shown cases the id travels through the data
// node "Level.TargetLevel", which has to be set before the creature is shown, because the skin is
// expected on the body once the show is over. The last test also checks the parts the creature
// relies on and lets one bite and one death play out.
TEST(PlayerSkinRule, TheSixIdsPickTheirMaterialAndOthersKeepTheBodyAsItIs) {
  Framework::TestLogSink sink;
  std::vector<std::shared_ptr<Engine::Material>> skins;
  for (int i = 0; i < PlayerSkin::SkinCount; ++i) {
    skins.push_back(std::make_shared<Engine::Material>());
    // The name carries the index, which shows the mapping: index = id - 9001, so 9004 must give
    // "skin3".
    skins.back()->name = "skin" + std::to_string(i);
  }
  struct Case {
    int id;
    const char* expected;  // the body's material afterwards
    bool applied;
  };
  for (const Case c :
       {Case{9001, "skin0", true}, Case{9004, "skin3", true}, Case{9006, "skin5", true},
        Case{9007, "template", false}, Case{9000, "template", false}, Case{0, "template", false}}) {
    SCOPED_TRACE(c.id);
    // The sink outlives the cases. Without this, the warning for 9007 would still be there for
    // 9000 and 0 and hide a missing one.
    sink.Clear();
    Engine::SkinnedMeshRenderer body("shark");
    auto original = std::make_shared<Engine::Material>();
    original->name = "template";
    body.SetSharedMaterial(original);
    EXPECT_EQ(PlayerSkin::ApplySkin(body, skins, c.id), c.applied);
    EXPECT_EQ(body.GetSharedMaterial()->name, c.expected);
    EXPECT_EQ(sink.Contains(Framework::LogLevel::Warning, "皮肤Id错误"), !c.applied);
  }
}

TEST(PlayerSkinRule, AShortListIsReportedInsteadOfReadPastItsEnd) {
  Framework::TestLogSink sink;
  std::vector<std::shared_ptr<Engine::Material>> skins{std::make_shared<Engine::Material>()};
  Engine::SkinnedMeshRenderer body("shark");
  // 9003 is a valid id but maps to index 2, while the list holds one material, so checking the
  // id's range alone would not be enough.
  EXPECT_FALSE(PlayerSkin::ApplySkin(body, skins, 9003));
  EXPECT_TRUE(sink.ContainsText("9003"));
}

TEST(PlayerSkinShow, TheChosenLevelDressesTheBodyWhenTheCreatureIsShown) {
  struct Case {
    int chosen;
    const char* expected;
  };
  Testing::PlayerTestWorld world;
  // 9007 comes straight after 9006, so this also fails if the "s5" of the creature before were
  // still on the body.
  for (const Case c : {Case{9003, "s2"}, Case{9006, "s5"}, Case{9007, "template"}}) {
    SCOPED_TRACE(c.expected);
    GameEntry::DataNode().SetData("Level.TargetLevel", c.chosen);
    Player& player = world.Show(1);
    ASSERT_NE(player.BodyRenderer(), nullptr);
    EXPECT_EQ(player.BodyRenderer()->GetSharedMaterial()->name, c.expected);
    player.HideEntitySafe();
    world.game.Step();
  }
}

TEST(ShippedPlayerTemplate, CarriesEverythingTheCreatureNeeds) {
  ::Testing::GameTestHost game;
  ASSERT_TRUE(game.LoadGameData());
  Framework::TestLogSink sink;
  // 9002 maps to index 1, which is why the body is compared with skins[1] further down.
  GameEntry::DataNode().SetData("Level.TargetLevel", 9002);
  auto data = Testing::ShowTablePlayer(1, Engine::Vec3(0.0f));
  ASSERT_NE(data, nullptr);
  game.Step(2);
  Framework::Entity* entity = GameEntry::Entity().GetEntity(data->Id());
  ASSERT_NE(entity, nullptr) << (sink.Lines().empty() ? "" : sink.Lines().back().message);
  Engine::Object& root = entity->GetObject();
  auto* player = root.GetComponent<Player>();
  ASSERT_NE(player, nullptr);

  EXPECT_EQ(root.GetLayer(), Constant::Layer::PlayerLayer);
  EXPECT_NE(root.GetComponent<Engine::CharacterController>(), nullptr);
  ASSERT_NE(root.GetComponent<PlayerSkin>(), nullptr);
  const auto& skins = root.GetComponent<PlayerSkin>()->PlayerSkinMaterials;
  ASSERT_EQ(skins.size(), 6u);
  // A set drops duplicates, so six entries mean that no two skins share a colour. Alpha is left
  // out of the key.
  std::set<std::string> colours;
  for (const auto& skin : skins) {
    const Engine::Vec4& c = skin->color;
    colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
  }
  EXPECT_EQ(colours.size(), 6u);

  Engine::Transform* body = root.GetTransform().Find("Halvec/Object001");
  ASSERT_NE(body, nullptr);
  auto* renderer = body->GetObject().GetComponent<Engine::SkinnedMeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->GetSharedMesh(), "shark");
  // Compares the material objects themselves, not their names: the body must share the entry of
  // the list.
  EXPECT_EQ(renderer->GetSharedMaterial(), skins[1]);

  ASSERT_NE(player->PlayerAnimator(), nullptr);
  EXPECT_NE(player->PlayerAnimator()->GetObject().GetComponent<PlayerAnimation>(), nullptr);
  ASSERT_NE(player->CollectionParent(), nullptr);
  EXPECT_NE(player->CollectionParent()->GetObject().GetComponent<PickupParent>(), nullptr);
  auto* shadow = root.GetComponentInChildren<Engine::ShadowProjector>(true);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->GetObject().GetLayer(), Constant::Layer::ShadowLayer);
  EXPECT_FALSE(sink.ContainsText("皮肤Id错误"));

  // The attack button's bite lands on what is two units ahead.
  Engine::Object& target = game.World().CreateObject("Target");
  target.SetLayer(Constant::Layer::MonsterLayer);
  target.GetTransform().SetPosition(root.GetTransform().GetPosition() + root.GetTransform().Forward() * 2.0f);
  target.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
  // Only counts, and never dies or hides, so a bite that landed twice would show as 2.
  struct Counter final : TargetableObject {
    ImpactData GetImpactData() const override { return ImpactData(CampType::Enemy, 1, 0, 0); }
    void ApplyDamage(Entity*, int, DamageForceType, float) override { ++hits; }
    int hits = 0;
  };
  Counter& counter = target.AddComponent<Counter>();
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<PlayerAttack1EventArgs>());
  // The hit comes from the running animation and not from the event itself, so the bite gets a
  // second of frames to land.
  game.Step(60);
  EXPECT_EQ(counter.hits, 1);
  player->PlayerAnimator()->SetTrigger("Die");
  game.Step();
  EXPECT_TRUE(player->PlayerAnimator()->IsInState("Dead"));
}

}  // namespace
}  // namespace Zavrin
