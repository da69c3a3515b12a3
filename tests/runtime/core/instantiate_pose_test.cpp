#include <gtest/gtest.h>
#include "platform/engine/instantiate.h"
#include "platform/engine/reflection.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/highway_fixture.h"

namespace {
// Where the object stood when each of its first hooks ran.
class PoseProbe : public Component {
 public:
  void Awake() override { awake = transform->Position(); }
  void OnEnable() override {
    enabled = transform->Position();
    enabledYaw = transform->EulerAngles().y;
  }
  Vector3 awake, enabled;
  float enabledYaw = 0;
  static void describe(TypeBuilder<PoseProbe>&) {}
};

class InstantiatePoseTest : public EngineFixture {
 protected:
  void SetUp() override {
    TypeRegistry::Register<PoseProbe>("PoseProbe");
    assets.Write("templates/probe.json", R"({"name": "Probe", "components": [{"type": "PoseProbe"}],
      "children": [{"name": "Wheel", "position": [1, 0, 0], "components": [{"type": "PoseProbe"}]}]})");
    StartEngine();
  }
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SpawnedCarTest : public HighwayFixture {};
}  // namespace

TEST_F(InstantiatePoseTest, ThePoseIsInPlaceBeforeAwakeAndOnEnable) {
  GameObject* go = Instantiate("probe", Vector3(10, 2, 30), Quaternion::Euler(0, 90, 0));
  auto* root = go->GetComponent<PoseProbe>();
  auto* wheel = go->transform->Find("Wheel")->gameObject->GetComponent<PoseProbe>();
  ExpectNear(root->awake, Vector3(10, 2, 30));
  ExpectNear(root->enabled, Vector3(10, 2, 30));
  EXPECT_NEAR(root->enabledYaw, 90.0f, 1e-3f);
  // The child's world position already follows the turned parent: +x becomes -z.
  ExpectNear(wheel->awake, Vector3(10, 2, 29));
  ExpectNear(wheel->enabled, Vector3(10, 2, 29));
}

TEST_F(InstantiatePoseTest, UnderAParentThePoseIsInWorldCoordinates) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform->SetPosition(Vector3(0, 0, 100));
  GameObject* go = Instantiate("probe", Vector3(5, 0, 5), Quaternion::Identity(), parent->transform);
  ExpectNear(go->GetComponent<PoseProbe>()->awake, Vector3(5, 0, 5));
  ExpectNear(go->transform->LocalPosition(), Vector3(5, 0, -95));
}

// The scored distance starts where the car was spawned, not at the world origin.
TEST_F(SpawnedCarTest, TheFirstScoredFramesCountOnlyTheDistanceDrivenFromTheSpawnPoint) {
  Load(0);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->spawnLocation);
  KT_PlayerHandler* h = Handler();
  ASSERT_NE(h, nullptr);
  Frames(2);
  const Vector3 spawn = game->spawnLocation->Position();
  ASSERT_GT(spawn.Magnitude(), 1.0f);  // else the origin and the spawn point cannot be told apart
  EXPECT_NEAR(h->distance * 1000.0f, Vector3::Distance(spawn, h->transform->Position()), 0.05f);
}
