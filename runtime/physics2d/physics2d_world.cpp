/*
 * Mirrors registered colliders into Box2D bodies and turns Box2D's contact callbacks into game
 * hooks. Step copies the transforms into the bodies and lets Box2D run while Record queues events;
 * DeliverContacts later sorts that queue and calls the hooks on both sides of a pair. Raw Entry
 * pointers sit in the Box2D user data and in queued events, so Unregister clears both event lists
 * before it frees an entry.
 */
#include "runtime/physics2d/physics2d_world.h"

#include <algorithm>
#include <cmath>
#include "platform/engine/check.h"
#include "platform/engine/transform.h"
#include "runtime/core/engine.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr size_t kEventRoom = 256;

// Reads the turn from where the local right axis points in the XY plane: a right of (0, 1) gives
// atan2(1, 0), about 1.571 radians.
float TurnAboutZ(const Transform& t) {
  Vector3 right = t.Right();
  return std::atan2(right.y, right.x);
}
}  // namespace

Physics2DWorld::Physics2DWorld() : world_(b2Vec2(0.0f, 0.0f)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  // Sleeping bodies stop reporting; every body here is moved by its transform anyway.
  world_.SetAllowSleeping(false);
  // Room for every contact a panel of wheels meets in one step, so steps do not grow them.
  events_.reserve(kEventRoom);
  delivering_.reserve(kEventRoom);
}

Physics2DWorld::~Physics2DWorld() {
  // entries_ is declared after world_ and so is destroyed first; detaching here keeps world_ from
  // calling back into freed entries.
  world_.SetContactListener(nullptr);
  world_.SetContactFilter(nullptr);
}

Physics2DWorld::Entry* Physics2DWorld::Find(const Collider2D* collider) const {
  for (const auto& e : entries_)
    if (e->collider.Get() == collider) return e.get();
  return nullptr;
}

void Physics2DWorld::Register(Collider2D* collider) {
  // A repeated Register is ignored, which keeps the one body per collider that Validate checks.
  if (Find(collider)) return;
  auto e = std::make_unique<Entry>();
  e->collider = collider;
  Rigidbody2D* owner = collider->AttachedRigidbody();
  e->owner = owner;
  // Owner and body type are read only here, not in Sync, so a changed bodyType counts once the
  // collider is registered again.
  e->kinematic = owner && owner->bodyType == RigidbodyType2D::Kinematic;
  e->serial = nextSerial_++;
  b2BodyDef def;
  def.type = e->kinematic ? b2_dynamicBody : b2_staticBody;
  def.gravityScale = 0.0f;
  def.bullet = false;
  const Transform& t = *collider->transform;
  def.position.Set(t.Position().x, t.Position().y);
  def.angle = TurnAboutZ(t);
  // The entry is held by unique_ptr, so this address stays valid when entries_ reallocates or
  // shifts.
  def.userData.pointer = reinterpret_cast<uintptr_t>(e.get());
  e->body = world_.CreateBody(&def);
  Vector3 lossy = t.LossyScale();
  BuildFixture(*e, Vector2(lossy.x, lossy.y));
  entries_.push_back(std::move(e));
}

void Physics2DWorld::Unregister(Collider2D* collider) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->collider.Get() == collider; });
  if (it == entries_.end()) return;
  Entry* gone = it->get();
  // Events of this step that name it are dropped: the collider has left the world.
  std::erase_if(events_, [gone](const Event& ev) { return ev.a == gone || ev.b == gone; });
  // DeliverContacts may be looping over this list by index, so its events are blanked instead of
  // erased; Raise skips the blank ones.
  for (Event& ev : delivering_)
    if (ev.a == gone || ev.b == gone) ev.a = ev.b = nullptr;
  world_.DestroyBody(gone->body);
  entries_.erase(it);
}

void Physics2DWorld::BuildFixture(Entry& e, Vector2 scale) {
  if (e.fixture) e.body->DestroyFixture(e.fixture);
  Collider2D& c = *e.collider;
  b2Vec2 center(c.Offset().x * scale.x, c.Offset().y * scale.y);
  b2FixtureDef def;
  def.isSensor = c.IsTrigger();
  def.density = 1.0f;
  def.friction = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
  b2PolygonShape box;
  b2CircleShape circle;
  if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) {
    // Box2D takes half extents: a size of 2 at scale -3 gives 6 * 0.5 = 3. The lower bound keeps a
    // zero size from making a degenerate box.
    float hx = std::max(1e-4f, std::fabs(b->Size().x * scale.x) * 0.5f);
    float hy = std::max(1e-4f, std::fabs(b->Size().y * scale.y) * 0.5f);
    box.SetAsBox(hx, hy, center, 0.0f);
    def.shape = &box;
  } else {
    // Whatever is not a box gets a circle, with radius 0.5 if it is not a CircleCollider2D either.
    auto* round = dynamic_cast<CircleCollider2D*>(&c);
    float r = round ? round->Radius() : 0.5f;
    // A circle cannot stretch along one axis, so the larger scale wins: radius 0.5 at scale (2,
    // -3) gives 0.5 * 3 = 1.5.
    circle.m_radius = std::max(1e-4f, std::fabs(r) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    circle.m_p = center;
    def.shape = &circle;
  }
  e.fixture = e.body->CreateFixture(&def);
  // Sync compares against these two values and rebuilds the fixture only when one of them differs.
  e.shapeVersion = c.ShapeVersion();
  e.scale = scale;
}

void Physics2DWorld::Sync(Entry& e) {
  Collider2D* c = e.collider.Get();
  if (!c) return;
  const Transform& t = *c->transform;
  Vector3 lossy = t.LossyScale();
  Vector2 scale(lossy.x, lossy.y);
  if (c->ShapeVersion() != e.shapeVersion || !(scale == e.scale)) BuildFixture(e, scale);
  Vector3 p = t.Position();
  b2Vec2 position(p.x, p.y);
  float angle = TurnAboutZ(t);
  const b2Transform& now = e.body->GetTransform();
  // The body's own pose is compared, not the transform's last one, so a kinematic body that Box2D
  // pushed in the previous step is put back even if its transform stood still.
  if (now.p.x != position.x || now.p.y != position.y || e.body->GetAngle() != angle) e.body->SetTransform(position, angle);
  if (e.kinematic) {
    e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    e.body->SetAngularVelocity(0.0f);
  }
}

void Physics2DWorld::Step(float dt) {
  if (entries_.empty()) return;
  for (auto& e : entries_) Sync(*e);
  // Raised only after Sync, because a fixture rebuilt there ends its old contacts and Record must
  // not count those.
  stepping_ = true;
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
}

// A pair needs at least one kinematic side, so two static colliders never report each other.
bool Physics2DWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto* ea = reinterpret_cast<Entry*>(a->GetUserData().pointer);
  auto* eb = reinterpret_cast<Entry*>(b->GetUserData().pointer);
  if (ea->owner && ea->owner == eb->owner) return false;
  return ea->kinematic || eb->kinematic;
}

void Physics2DWorld::BeginContact(b2Contact* contact) { Record(contact, true); }
void Physics2DWorld::EndContact(b2Contact* contact) { Record(contact, false); }

void Physics2DWorld::Record(b2Contact* contact, bool begin) {
  // Box2D also ends contacts when a body leaves the world; only a step's own count.
  if (!stepping_) return;
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (trigger && !begin) return;  // triggers report their start only
  auto* a = reinterpret_cast<Entry*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<Entry*>(contact->GetFixtureB()->GetUserData().pointer);
  // Box2D may hand over a pair either way round; with the lower serial first, (7, 3) and (3, 7)
  // sort alike.
  if (a->serial > b->serial) std::swap(a, b);
  Kind kind = trigger ? Kind::TriggerEnter : begin ? Kind::CollisionEnter : Kind::CollisionExit;
  events_.push_back(Event{kind, a->serial, b->serial, a, b});
}

void Physics2DWorld::DeliverContacts() {
  if (events_.empty()) return;
  delivering_.clear();
  // The swap leaves events_ empty with the other list's buffer, so both keep their capacity from
  // step to step.
  delivering_.swap(events_);
  std::sort(delivering_.begin(), delivering_.end(), [](const Event& x, const Event& y) {
    bool xExit = x.kind == Kind::CollisionExit, yExit = y.kind == Kind::CollisionExit;
    // An exit of pair (5, 6) thus comes before an enter of pair (1, 2), while among enters (1, 2)
    // comes before (1, 3).
    if (xExit != yExit) return xExit;
    if (x.first != y.first) return x.first < y.first;
    if (x.second != y.second) return x.second < y.second;
    return x.kind < y.kind;
  });
  for (size_t i = 0; i < delivering_.size(); ++i) Raise(delivering_[i]);
  delivering_.clear();
}

void Physics2DWorld::Raise(const Event& ev) {
  // Counts an event once, however many hooks it reaches, and also when its colliders have already
  // gone.
  ++delivered_;
  // A hook may take either collider out of the world; Unregister then clears the event.
  // `ev` lives in delivering_, where Unregister clears it.
  if (ev.a && ev.b) Send(*ev.a, *ev.b, ev.kind);
  // Tested again because a hook run by the first Send may have unregistered either collider.
  if (ev.a && ev.b) Send(*ev.b, *ev.a, ev.kind);
}

void Physics2DWorld::Send(Entry& self, Entry& other, Kind kind) {
  Collider2D* mine = self.collider.Get();
  Collider2D* theirs = other.collider.Get();
  if (!mine || !theirs) return;
  GameObject* go = mine->gameObject;
  Collision2D collision;
  collision.collider = theirs;
  collision.otherCollider = mine;
  collision.rigidbody = other.owner;
  collision.gameObject = theirs->gameObject;
  Ref<Collider2D> keep(theirs);
  Engine& engine = Engine::Current();
  // Indexing with a fresh size each turn copes with hooks that add or remove components, where an
  // iterator could become invalid.
  for (size_t i = 0; i < go->Components().size(); ++i) {
    Component* c = go->Components()[i].get();
    if (!c->IsActiveAndEnabled() || !keep) continue;
    switch (kind) {
      case Kind::TriggerEnter:
        engine.Guard(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*theirs); });
        break;
      case Kind::CollisionEnter:
        engine.Guard(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
        break;
      case Kind::CollisionExit:
        engine.Guard(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(collision); });
        break;
    }
  }
}

void Physics2DWorld::Validate() const {
  REDLINE_CHECK(world_.GetBodyCount() == static_cast<int>(entries_.size()), "one Box2D body per registered 2D collider");
  // Writing i + 1 < size() avoids size() - 1, which would wrap around when there are no entries.
  for (size_t i = 0; i + 1 < entries_.size(); ++i)
    REDLINE_CHECK(entries_[i]->serial < entries_[i + 1]->serial, "2D colliders stay in registration order");
}
