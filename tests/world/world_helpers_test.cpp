/*
 * Checks the memory tiers and per-layer distances used for culling, and that a layer collision
 * filter undoes its change. The tier and highway table tests call static functions directly, while
 * the remaining two load scenes through their fixtures and look at the live objects. In the
 * distance tables an entry of 0 means the layer has no distance of its own.
 */
#include <gtest/gtest.h>
#include <ostream>
#include "platform/engine/camera.h"
#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/find.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/highway_fixture.h"
#include "tests/support/param_name.h"
#include "world/cull_distance.h"
#include "world/cull_distance_open_world.h"
#include "world/mission_marker_controller.h"

namespace {
struct TierCase {
  int memoryMB;
  int tier;
  float layer16;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TierCase. Without it a failing case prints as raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.memoryMB << " MB"; }
class CullTierTest : public ::testing::TestWithParam<TierCase> {};
}  // namespace

TEST_P(CullTierTest, TheTierBoundariesPickTheirRow) {
  const TierCase& c = GetParam();
  EXPECT_EQ(CullDistanceOpenWorld::Tier(c.memoryMB), c.tier);
  const auto d = CullDistanceOpenWorld::Distances(c.tier);
  EXPECT_FLOAT_EQ(d[16], c.layer16);
  EXPECT_FLOAT_EQ(d[0], 0.0f) << "unlisted layers keep the far clip";
  EXPECT_FLOAT_EQ(d[31], 0.0f);
}

// The sizes sit on both sides of each limit, and a limit belongs to the lower tier: 4096 MB is
// still tier 1, 4097 MB is tier 2.
INSTANTIATE_TEST_SUITE_P(Memory, CullTierTest,
                         ::testing::Values(TierCase{3072, 0, 50}, TierCase{3073, 1, 70}, TierCase{4096, 1, 70},
                                           TierCase{4097, 2, 100}, TierCase{6144, 2, 100}, TierCase{6145, 3, 120}),
                         [](const ::testing::TestParamInfo<TierCase>& p) {
                           return std::to_string(p.param.memoryMB) + "MB";
                         });

TEST(CullDistanceTest, TheHighwayCameraDrawsItsSceneryLayersToTheirDistances) {
  const auto d = CullDistance::Distances();
  const float expected[] = {100, 150, 200, 200, 300, 500, 200};
  // The table starts at layer 16, so layer 20 is compared with expected[4], which is 300.
  for (int layer = 16; layer <= 22; ++layer) EXPECT_FLOAT_EQ(d[static_cast<size_t>(layer)], expected[layer - 16]);
  // Layers 15 and 23 border the listed range, so an entry shifted by one shows up here.
  EXPECT_FLOAT_EQ(d[15], 0.0f);
  EXPECT_FLOAT_EQ(d[23], 0.0f);
}

namespace {
class HighwayCullTest : public HighwayFixture {};
}  // namespace

TEST_F(HighwayCullTest, TheHighwayCameraCarriesTheDistances) {
  Load(0);
  auto* cull = FindObjectOfType<CullDistance>();
  ASSERT_NE(cull, nullptr);
  EXPECT_EQ(cull->GetComponent<Camera>()->layerCullDistances, CullDistance::Distances());
}

namespace {
class LayerFilterTest : public EngineFixture, public ::testing::WithParamInterface<bool> {};
}  // namespace

// The layer matrix belongs to the physics world, which outlives every scene: a filter must
// give its pair back as it found it, whether the pair collided before or not.
TEST_P(LayerFilterTest, APairIsKeptApartWhileTheFilterLivesAndGivenBackAsItWas) {
  const bool ignoredBefore = GetParam();
  StartEngine({{"Empty", R"({"objects": []})"},
               {"Filtered", R"({"objects": [{"name": "Rules", "components": [
                 {"type": "LayerCollisionFilter", "layer": 10, "otherLayer": 8}]}]})"}});
  // Set before the filter's scene loads, so that the filter meets this state and has something to
  // give back.
  Physics::IgnoreLayerCollision(8, 10, ignoredBefore);
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 10));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 0)) << "other layers still meet layer 10";
  SceneManager::LoadScene(0);
  Frames(1);
  // Both parameter values are needed: a filter that simply cleared the pair on leaving would pass
  // with false and fail with true.
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 10), ignoredBefore);
}

INSTANTIATE_TEST_SUITE_P(Before, LayerFilterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Ignored" : "Colliding"; });
