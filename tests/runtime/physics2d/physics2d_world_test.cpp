// The 2D world's contacts: once per contact, in the fixed order, only between colliders of
// different bodies with at least one kinematic among them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/engine/transform.h"
#include "platform/physics2d.h"
#include "runtime/physics2d/physics2d_world.h"
#include "tests/support/engine_fixture.h"

namespace {
// Components reach the running test's event list through this pointer. It is null outside a test,
// which Note checks before writing.
std::vector<std::string>* journal = nullptr;

// Writes every contact hook it receives as "<own object> <hook> <other object>".
class ContactJournal : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger", other.gameObject->name); }
  void OnCollisionEnter2D(Collision2D& c) override { Note("enter", c.gameObject->name); }
  void OnCollisionExit2D(Collision2D& c) override { Note("exit", c.gameObject->name); }
  static void describe(TypeBuilder<ContactJournal>&) {}

 private:
  void Note(const char* hook, const std::string& other) {
    if (journal) journal->push_back(gameObject->name + " " + hook + " " + other);
  }
};

class Physics2DTest : public EngineFixture {
 protected:
  void SetUp() override {
    // Set before the engine starts, so that no hook can run without a list to write to.
    journal = &events;
    StartEngine();
  }
  void TearDown() override {
    // The engine goes down first, while the list is still there for late hooks; the pointer is
    // cleared afterwards because the list dies with the fixture.
    EngineFixture::TearDown();
    journal = nullptr;
  }
  // A collider on a new object at (x, y); kinematic when `body`, a trigger when `trigger`.
  GameObject* Box(const std::string& name, float x, float y, bool body, bool trigger, Transform* parent = nullptr) {
    GameObject* go = engine->CreateObject(name, parent);
    go->transform->SetPosition(Vector3(x, y, 0));
    if (body) go->AddComponent<Rigidbody2D>();
    go->AddComponent<ContactJournal>();
    go->AddComponent<BoxCollider2D>()->SetTrigger(trigger);
    return go;
  }
  // Steps the world directly and delivers after each step, so contacts of different steps are
  // never handed over together.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      engine->Physics2D().Step(0.02f);
      engine->Physics2D().DeliverContacts();
    }
  }
  std::vector<std::string> events;
};
}  // namespace

TEST_F(Physics2DTest, ATriggerEntersOnceAndSolidPairsEnterAndExitOnceEach) {
  GameObject* pointer = Box("Pointer", 10, 0, true, false);
  Box("Tile", 0, 0, false, true);
  Box("Pin", 0, 3, false, false);
  Steps(3);
  EXPECT_TRUE(events.empty());
  // Within reach of Tile but not of Pin. Five steps of staying there must give one call to each
  // side.
  pointer->transform->SetPosition(Vector3(0, 0.2f, 0));
  Steps(5);
  EXPECT_EQ(events, (std::vector<std::string>{"Pointer trigger Tile", "Tile trigger Pointer"}));
  events.clear();
  // Pointer leaves Tile and meets Pin here. The journal has no hook for leaving a trigger, so only
  // the solid contact adds lines.
  pointer->transform->SetPosition(Vector3(0, 2.5f, 0));
  Steps(5);
  pointer->transform->SetPosition(Vector3(10, 0, 0));
  Steps(5);
  EXPECT_EQ(events, (std::vector<std::string>{"Pointer enter Pin", "Pin enter Pointer", "Pointer exit Pin", "Pin exit Pointer"}));
}

TEST_F(Physics2DTest, PairsOfOneStepGoInTheOrderTheirCollidersWereMade) {
  Box("A", 0, 0, false, true);
  Box("B", 0.5f, 0, false, true);
  GameObject* pointer = Box("Pointer", 20, 0, true, false);
  Box("C", 0.2f, 0.4f, false, false);
  // Moving Pointer in from far away makes all three contacts begin in the same step. It was made
  // third, so its pairs sort as A, B, then C, and within each pair the older collider is called
  // first.
  pointer->transform->SetPosition(Vector3(0.25f, 0.2f, 0));
  Steps(1);
  EXPECT_EQ(events, (std::vector<std::string>{"A trigger Pointer", "Pointer trigger A", "B trigger Pointer",
                                              "Pointer trigger B", "Pointer enter C", "C enter Pointer"}));
}

TEST_F(Physics2DTest, CollidersOfOneBodyAndTwoStaticCollidersNeverMeet) {
  GameObject* wheel = engine->CreateObject("Wheel");
  wheel->AddComponent<Rigidbody2D>();
  Box("Sector", 0, 0, false, true, wheel->transform);
  Box("WheelPin", 0.3f, 0, false, false, wheel->transform);
  Box("StaticA", 5, 0, false, false);
  Box("StaticB", 5.2f, 0, false, true);
  Steps(3);
  EXPECT_TRUE(events.empty());
  // There are four colliders, and Sector and WheelPin are counted separately although they share
  // Wheel's body.
  EXPECT_EQ(engine->Physics2D().BodyCount(), 4);
}

TEST_F(Physics2DTest, AColliderThatLeavesDuringItsOwnContactIsNeitherCalledNorDangling) {
  GameObject* pointer = Box("Pointer", 0, 0, true, false);
  GameObject* tile = Box("Tile", 0, 0, false, true);
  // The first side to hear of the contact takes the other out of the world.
  struct Leaver : Component {
    Ref<GameObject> target;
    void OnTriggerEnter2D(Collider2D&) override {
      if (target) target->SetActive(false);
    }
    static void describe(TypeBuilder<Leaver>&) {}
  };
  // Pointer was made first and hears first. Its journal writes the line, Leaver switches Tile off,
  // and the call due to Tile must then be dropped, which leaves a single event.
  pointer->AddComponent<Leaver>()->target = tile;
  Steps(2);
  EXPECT_EQ(events, (std::vector<std::string>{"Pointer trigger Tile"}));
  EXPECT_EQ(engine->Physics2D().BodyCount(), 1);
}
