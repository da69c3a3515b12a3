#pragma once
// The 2D physics world on Box2D, stepped by the engine right after the 3D world at the same
// fixed rate (see platform/physics2d.h for what game code sees).
//
// Each registered collider is one Box2D body with one fixture. Static colliders are Box2D
// static bodies. Kinematic ones are Box2D dynamic bodies without gravity whose pose is set
// from the transform before every step and whose velocity is cleared, so the contact
// response Box2D computes never shows: a dynamic body is what Box2D needs to report
// contacts between two moving colliders. Fixtures of one Rigidbody2D never meet.
//
// Contact events are recorded only inside Box2D's step, sorted into the fixed order (exits
// first, then by the pair's collider serials) and raised by DeliverContacts. Buffers keep
// their capacity, so a step of unchanged colliders allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>
#include <box2d/box2d.h>
#include "platform/physics2d.h"

class Physics2DWorld : public b2ContactListener, public b2ContactFilter {
 public:
  Physics2DWorld();
  ~Physics2DWorld() override;
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  void Step(float dt);
  void DeliverContacts();

  int BodyCount() const { return static_cast<int>(entries_.size()); }
  uint64_t ContactEvents() const { return delivered_; }
  void Validate() const;

  // Box2D's callbacks, inside its step.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  struct Entry {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> owner;  // null for a static collider
    uint64_t serial = 0;     // registration order, for the fixed contact order
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    uint64_t shapeVersion = 0;
    Vector2 scale;
    bool kinematic = false;
  };
  enum class Kind : uint8_t { CollisionExit, TriggerEnter, CollisionEnter };
  struct Event {
    Kind kind;
    uint64_t first, second;  // serials, first < second
    Entry* a;
    Entry* b;  // a has serial first
  };

  void Sync(Entry& e);
  void BuildFixture(Entry& e, Vector2 scale);
  void Record(b2Contact* contact, bool begin);
  void Raise(const Event& ev);
  void Send(Entry& self, Entry& other, Kind kind);
  Entry* Find(const Collider2D* collider) const;

  b2World world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  uint64_t nextSerial_ = 1;
  uint64_t delivered_ = 0;
  bool stepping_ = false;
};
