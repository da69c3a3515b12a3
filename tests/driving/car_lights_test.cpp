/*
 * Checks which lights of the car answer to the horn and to the brake pedal, and how a renderer
 * with several materials keeps their emission colours. Input is given by calling the buttons'
 * press and release methods; the result is read from the car's handler, its controller and the
 * renderer's material slots. backLightIndex links the two sides: it names the slot the brake may
 * light. The last test leaves the car aside and works on the renderer's named fields.
 */
#include <gtest/gtest.h>
#include "driving/kt_horn_button.h"
#include "platform/engine/find.h"
#include "platform/engine/game_object.h"
#include "tests/support/highway_fixture.h"
#include "platform/engine/renderer.h"
#include "vitals/kt_pedal_button.h"

namespace {
class CarLightsTest : public HighwayFixture {};
}  // namespace

TEST_F(CarLightsTest, TheHeadlightFlashAndHighBeamsShowOnlyWhileTheHornIsHeld) {
  Load(0);
  auto* horn = FindObjectOfType<KT_HornButton>();
  KT_PlayerHandler* h = Handler();
  ASSERT_NE(horn, nullptr);
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->FrontLight);
  ASSERT_TRUE(h->carController);
  EXPECT_FALSE(h->FrontLight->activeSelf());
  // The second round shows that a release leaves the horn ready to flash again.
  for (int press = 1; press <= 2; ++press) {
    horn->Press();
    // The high beams are read after two frames, both here and after the release.
    Frames(2);
    EXPECT_TRUE(h->FrontLight->activeSelf()) << "press " << press;
    EXPECT_TRUE(h->carController->highBeamHeadLightsOn) << "press " << press;
    horn->Release();
    // Read with no frame in between: Release itself must switch the light off. The second check,
    // two frames later, shows that no update switches it on again.
    EXPECT_FALSE(h->FrontLight->activeSelf()) << "release " << press;
    Frames(2);
    EXPECT_FALSE(h->FrontLight->activeSelf()) << "release " << press;
    EXPECT_FALSE(h->carController->highBeamHeadLightsOn) << "release " << press;
  }
}

// Every car of the catalogue: the brake pedal lights the material at backLightIndex only.
TEST_F(CarLightsTest, TheBrakePedalLightsTheBrakeLightMaterialNotTheBody) {
  Load(0);  // the catalogue is read with the engine's assets
  const int cars = static_cast<int>(DrivingTemplate::Get().Cars().size());
  ASSERT_GT(cars, 1);
  const Color white(1, 1, 1, 1), black(0, 0, 0, 1);
  for (int car = 0; car < cars; ++car) {
    // A fresh load for each car, so the handler and renderer have to be fetched again too.
    Load(0, car);
    KT_PlayerHandler* h = Handler();
    ASSERT_TRUE(h && h->rendrer) << "car " << car;
    Renderer& r = *h->rendrer;
    // With a single slot there would be no body material to prove dark.
    ASSERT_GE(r.materials.size(), 2u) << "car " << car << ": a body and a brake light";
    ASSERT_NE(r.MaterialAt(h->backLightIndex), nullptr) << "car " << car;
    EXPECT_EQ(r.materials[static_cast<size_t>(h->backLightIndex)].name, "brake_light") << "car " << car;
    // Press comes first, so the release has a lit material to put out.
    for (bool held : {true, false}) {
      if (held) game->BrakeBtn->OnPress();
      else game->BrakeBtn->OnRelease();
      for (size_t slot = 0; slot < r.materials.size(); ++slot) {
        bool light = static_cast<int>(slot) == h->backLightIndex;
        // Only the brake light's slot changes with the pedal; the other slots must stay black in
        // both passes.
        Color expected = light ? (held ? white : black) : Color::Black();
        EXPECT_EQ(r.materials[slot].emissionColor, expected)
            << "car " << car << ", " << r.materials[slot].name << (held ? ", brake held" : ", brake released");
      }
    }
  }
}

TEST_F(CarLightsTest, ABackLightIndexOutsideTheRendererLightsNothingAndIsToldOnce) {
  Load(0);
  KT_PlayerHandler* h = Handler();
  ASSERT_TRUE(h && h->rendrer);
  // One index below the range and one above it. Neither may reach the materials array.
  for (int index : {-1, 7}) {
    h->backLightIndex = index;
    for (int press = 0; press < 3; ++press) {
      game->BrakeBtn->OnPress();
      game->BrakeBtn->OnRelease();
    }
    for (const Material& m : h->rendrer->materials) EXPECT_EQ(m.emissionColor, Color::Black()) << m.name;
  }
  // Two bad indexes with three presses each make six attempts but a single warning, so a held or
  // tapped brake cannot flood the log.
  EXPECT_EQ(Warnings("is not a material of its renderer"), 1);
}

// Scene files and callers that know one material keep working: "material" and
// "emissionColor" are the first slot's.
TEST_F(CarLightsTest, ARendererOfOneMaterialKeepsItsMaterialAndEmissionKeys) {
  Load(0);
  GameObject* go = GameObject::Create("Sign");
  auto* r = go->AddComponent<Renderer>();
  // The fields are set by name through the type information, not through the members.
  const TypeInfo* type = r->Type();
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(type->FindField("material")->set(r, Value(std::string("sign_paint"))));
  ASSERT_TRUE(type->FindField("emissionColor")->set(r, Value(Color(1, 0, 0, 1))));
  // Both writes landed in the same slot: the colour did not add a second material.
  ASSERT_EQ(r->materials.size(), 1u);
  EXPECT_EQ(r->materials[0].name, "sign_paint");
  EXPECT_EQ(r->materials[0].emissionColor, Color(1, 0, 0, 1));
  ASSERT_TRUE(type->FindField("materials")->set(r, Value(Value::List{Value(std::string("a")), Value(std::string("b"))})));
  // Colours are matched to materials by position, so "b" gets the green one.
  ASSERT_TRUE(type->FindField("emissionColors")->set(r, Value(Value::List{Value(Color(0, 0, 0, 1)), Value(Color(0, 1, 0, 1))})));
  const Value first = type->FindField("material")->get(r);
  ASSERT_NE(first.As<std::string>(), nullptr);
  EXPECT_EQ(*first.As<std::string>(), "a");
  EXPECT_EQ(r->materials[1].emissionColor, Color(0, 1, 0, 1));
  // Two slots have the indexes 0 and 1; one past the end gives null.
  EXPECT_EQ(r->MaterialAt(2), nullptr);
}
