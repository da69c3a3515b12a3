/*
 * Draws one frame of the 3D world with fixed-function OpenGL. Draw first gathers the live
 * components into lists, then sets the camera matrices, fog and lights, and draws solids,
 * headlights and rain in that order. The solids are two unit shapes, compiled once as display
 * lists and stretched by a model matrix. GL state persists between calls, so each step sets what
 * it needs or puts back what it changed.
 */
#include "apps/window/world_renderer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/capsule_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/light.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sphere_collider.h"
#include "platform/engine/transform.h"
#include "platform/vehicle_kit.h"
#include "runtime/core/engine.h"

namespace {
constexpr int kMaxLights = 4;
constexpr int kRainDrops = 400;

void EmitFace(Vector3 n, const Vector3 (&v)[4]) {
  glNormal3f(n.x, n.y, n.z);
  for (const Vector3& p : v) glVertex3f(p.x, p.y, p.z);
}

// A unit cube centred on the origin, one normal per face.
void BuildCube() {
  // Sides of exactly 1 let a model matrix scaled by a collider's size give the true dimensions.
  const float h = 0.5f;
  glBegin(GL_QUADS);
  EmitFace({1, 0, 0}, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});
  EmitFace({-1, 0, 0}, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});
  EmitFace({0, 1, 0}, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});
  EmitFace({0, -1, 0}, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});
  EmitFace({0, 0, 1}, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
  EmitFace({0, 0, -1}, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}});
  glEnd();
}

// A sphere of diameter 1, flat-shaded: each quad takes the normal at its middle.
void BuildSphere() {
  const int rings = 8, sectors = 12;
  const float pi = 3.14159265f;
  auto point = [&](int ring, int sector) {
    float theta = pi * static_cast<float>(ring) / rings, phi = 2 * pi * static_cast<float>(sector) / sectors;
    return Vector3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta), 0.5f * std::sin(theta) * std::sin(phi)};
  };
  glBegin(GL_QUADS);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sectors; ++s) {
      // In the first and last ring two corners meet at the pole, so the quad collapses to a
      // triangle; its middle still gives a usable normal.
      Vector3 q[4] = {point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1)};
      Vector3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
      EmitFace(mid.Normalized(), q);
    }
  glEnd();
}

unsigned Compile(void (*build)()) {
  unsigned list = glGenLists(1);
  // GL_COMPILE records the calls without drawing; `build` runs just this once, and glCallList
  // replays the result.
  glNewList(list, GL_COMPILE);
  build();
  glEndList();
  return list;
}

const std::string& RootName(const Transform& t) {
  const Transform* root = &t;
  while (root->Parent()) root = root->Parent();
  return root->gameObject->name;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The renderer that colours a collider: on its object, else on one of its direct children.
const Renderer* RendererFor(const GameObject& go) {
  if (const Renderer* r = go.GetComponent<Renderer>(); r && r->IsEnabled()) return r;
  for (int i = 0; i < go.transform->ChildCount(); ++i) {
    const GameObject* child = go.transform->GetChild(i)->gameObject;
    if (!child->activeSelf()) continue;
    if (const Renderer* r = child->GetComponent<Renderer>(); r && r->IsEnabled()) return r;
  }
  return nullptr;
}

// The lighting variant a scene names through any component's "dayOrNight" field.
bool LookOf(const Component& c, std::string& name) {
  const TypeInfo* type = c.Type();
  const FieldInfo* field = type ? type->FindField("dayOrNight") : nullptr;
  if (!field || field->kind != FieldKind::Enum) return false;
  Value v = field->get(&c);
  const int* index = v.As<int>();
  // `name` is written only after the index is known to lie inside enumNames, so a false return
  // leaves the caller's value alone.
  if (!index || *index < 0 || static_cast<size_t>(*index) >= field->enumNames.size()) return false;
  name = field->enumNames[static_cast<size_t>(*index)];
  return true;
}
}  // namespace

// The table is held by reference and must outlive the renderer.
WorldRenderer::WorldRenderer(const MaterialTable& table) : table_(table) {
  cubeList_ = Compile(BuildCube);
  sphereList_ = Compile(BuildSphere);
}

WorldRenderer::~WorldRenderer() {
  // Deleting the lists needs the GL context to be current, as creating them did.
  glDeleteLists(cubeList_, 1);
  glDeleteLists(sphereList_, 1);
}

void WorldRenderer::Gather() {
  // The lists hold raw pointers to live components, so they are rebuilt for every Draw and not
  // relied on across frames.
  colliders_.clear();
  lights_.clear();
  vehicles_.clear();
  camera_ = Camera::Main();
  const Camera* deepest = nullptr;
  lookName_ = "Day";
  for (const Component* c : Engine::Current().LiveComponents()) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (auto* col = dynamic_cast<const Collider*>(c)) {
      // Triggers are left out, as they only detect overlap and are not solid.
      if (!col->IsTrigger()) colliders_.push_back(col);
    } else if (auto* light = dynamic_cast<const Light*>(c)) {
      lights_.push_back(light);
    } else if (auto* vehicle = dynamic_cast<const VehicleController*>(c)) {
      vehicles_.push_back(vehicle);
    } else if (auto* cam = dynamic_cast<const Camera*>(c)) {
      // The strict comparison keeps the first of several cameras with equal depth. This choice
      // counts only when Camera::Main() gives none.
      if (!deepest || cam->depth > deepest->depth) deepest = cam;
    } else {
      // If several components name a look, the last one visited wins.
      LookOf(*c, lookName_);
    }
  }
  if (!camera_) camera_ = deepest;
}

void WorldRenderer::SetUpLights(const SceneLook& look) {
  glEnable(GL_LIGHTING);
  float ambient[4] = {look.ambient, look.ambient, look.ambient, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  int used = 0;
  for (const Light* light : lights_) {
    if (used == kMaxLights) break;
    GLenum id = static_cast<GLenum>(GL_LIGHT0 + used++);
    Vector3 toLight = light->transform->Forward() * -1.0f;
    // A fourth component of 0 makes the light directional: it shines along the object's forward
    // axis from infinitely far, whatever its position. GL transforms this vector by the modelview
    // matrix of the moment, so the view must be loaded before this runs.
    float position[4] = {toLight.x, toLight.y, toLight.z, 0};
    float k = light->intensity * look.sun;
    float diffuse[4] = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    float none[4] = {0, 0, 0, 1};
    glEnable(id);
    glLightfv(id, GL_POSITION, position);
    glLightfv(id, GL_DIFFUSE, diffuse);
    glLightfv(id, GL_AMBIENT, none);
    glLightfv(id, GL_SPECULAR, none);
  }
  // Lights enabled in an earlier frame would otherwise go on shining after the scene has lost
  // them.
  for (int k = used; k < kMaxLights; ++k) glDisable(static_cast<GLenum>(GL_LIGHT0 + k));
}

bool WorldRenderer::Culled(const Collider& c) const {
  const GameObject& go = *c.gameObject;
  float limit = camera_->farClipPlane;
  float layerLimit = camera_->layerCullDistances[static_cast<size_t>(std::clamp(go.layer, 0, Camera::kLayerCount - 1))];
  // A layer distance of 0 sets no limit of its own. With a far plane of 1000 and a layer distance
  // of 150, the limit is 150.
  if (layerLimit > 0) limit = std::min(limit, layerLimit);
  Vector3 scale = Abs(go.transform->LossyScale());
  float reach = 1.0f;
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    Vector3 s = box->Size();
    // Half the diagonal encloses the box at any rotation. A 2x4x4 box has a diagonal of 6 and a
    // reach of 3, so at distance 152 against a limit of 150 it is still drawn. Other shapes use a
    // reach of 1.
    reach = 0.5f * Vector3{s.x * scale.x, s.y * scale.y, s.z * scale.z}.Magnitude();
  }
  float distance = (go.transform->Position() - cameraPosition_).Magnitude();
  return distance - reach > limit;
}

void WorldRenderer::DrawShape(unsigned list, const Mat4& model, Color color, bool lit) {
  if (lit) glEnable(GL_LIGHTING);
  else glDisable(GL_LIGHTING);
  float diffuse[4] = {color.r, color.g, color.b, 1};
  // Lighting reads the material and unlit drawing reads glColor, so both are set.
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
  glColor3f(color.r, color.g, color.b);
  // The push and pop keep the view matrix intact for the next shape.
  glPushMatrix();
  glMultMatrixf(model.m.data());
  glCallList(list);
  glPopMatrix();
  ++drawCalls_;
}

void WorldRenderer::DrawCollider(const Collider& c) {
  const GameObject& go = *c.gameObject;
  const Transform& t = *go.transform;
  const Renderer* renderer = RendererFor(go);
  Color color = renderer ? table_.Material(renderer->MaterialName()).color
                         : table_.ObjectColor(go.name, RootName(t), go.layer);
  Mat4 pose = Mat4::Pose(t.Position(), t.Rotation(), t.LossyScale());
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    // The right-hand pose applies first, in the object's own space, so the collider's size and the
    // object's scale multiply: size 2 at scale 3 draws 6 wide.
    Mat4 shape = pose * Mat4::Pose(box->Center(), Quaternion::Identity(), box->Size());
    DrawShape(cubeList_, shape, color, true);
    if (renderer) DrawLamps(c, shape);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    Vector3 s = Abs(t.LossyScale());
    // The largest axis scale sets the size, which keeps the sphere round: radius 0.5 at scale (1,
    // 2, 1) gives a diameter of 2. The scale is already in `d`, so this pose is built without it.
    float d = 2 * sphere->Radius() * std::max({s.x, s.y, s.z});
    Mat4 shape = Mat4::Pose(t.TransformPoint(sphere->Center()), t.Rotation(), {d, d, d});
    DrawShape(sphereList_, shape, color, true);
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    float d = 2 * capsule->Radius();
    Vector3 size{d, d, d};
    // A capsule is drawn as a stretched sphere, never shorter than its diameter. Radius 0.5 and
    // height 2 give 1x2x1 along y; height 0.5 would give a plain sphere of 1.
    float length = std::max(capsule->Height(), d);
    if (capsule->Direction() == 0) size.x = length;
    else if (capsule->Direction() == 2) size.z = length;
    else size.y = length;
    DrawShape(sphereList_, pose * Mat4::Pose(capsule->Center(), Quaternion::Identity(), size), color, true);
  }
}

// Two lamps at the front or rear of the box for every material slot the table marks as a
// lamp; a lit slot (emission above black) glows in the emission colour.
void WorldRenderer::DrawLamps(const Collider& c, const Mat4& shape) {
  // Not null here, because DrawCollider calls this only after finding a renderer for the same
  // object.
  const Renderer* renderer = RendererFor(*c.gameObject);
  for (const Material& slot : renderer->materials) {
    MaterialLook look = table_.Material(slot.name);
    if (look.lamp == LampEnd::None) continue;
    const Color e = slot.emissionColor;
    bool lit = e.r + e.g + e.b > 0.01f;
    // Full red emission (1, 0, 0) gives (1, 0.05, 0.05), as red is capped at 1.
    Color color = lit ? Color(std::min(1.0f, 0.6f + e.r), 0.05f + 0.2f * e.g, 0.05f + 0.2f * e.b) : look.color;
    // In the space of the unit cube 0.5 is the box's end face. The lamp is centred on it, so half
    // its depth sticks out and stays visible: 0.08 on a box 4 long.
    float z = look.lamp == LampEnd::Rear ? -0.5f : 0.5f;
    for (float x : {-0.35f, 0.35f})
      DrawShape(cubeList_, shape * Mat4::Pose({x, 0.15f, z}, Quaternion::Identity(), {0.2f, 0.2f, 0.04f}), color, false);
  }
}

void WorldRenderer::DrawHeadlights(const VehicleController& v) {
  if (!v.lowBeamHeadLightsOn && !v.highBeamHeadLightsOn) return;
  const BoxCollider* box = v.gameObject->GetComponent<BoxCollider>();
  if (!box) return;
  const Transform& t = *v.transform;
  Mat4 shape = Mat4::Pose(t.Position(), t.Rotation(), t.LossyScale()) * Mat4::Pose(box->Center(), Quaternion::Identity(), box->Size());
  for (float x : {-0.35f, 0.35f})
    DrawShape(cubeList_, shape * Mat4::Pose({x, 0.1f, 0.5f}, Quaternion::Identity(), {0.22f, 0.15f, 0.04f}), Color(1, 1, 0.85f), false);
  // The beam: a warm quad on the road ahead, added onto what is drawn there.
  float reach = v.highBeamHeadLightsOn ? 45.0f : 25.0f;
  // The box's front face in the vehicle's own space: size 4 and centre 0.5 give 2.5, so a low beam
  // ends at 27.5.
  float front = 0.5f * box->Size().z + box->Center().z;
  // Just under the chassis: the wheels hold it this high over the road.
  Vector3 p[4] = {t.TransformPoint({-0.8f, 0.2f, front}), t.TransformPoint({0.8f, 0.2f, front}),
                  t.TransformPoint({5.0f, 0.2f, front + reach}), t.TransformPoint({-5.0f, 0.2f, front + reach})};
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  // The beam's colour times its alpha is added to the picture, so it can only brighten. Depth
  // writes are off so that this transparent quad does not hide what is drawn behind it later.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  glShadeModel(GL_SMOOTH);  // the beam fades along its length
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    // Corners 0 and 1 are at the bumper, 2 and 3 at the far end.
    float a = k < 2 ? 0.5f : 0.12f;
    glColor4f(1.0f, 0.95f, 0.75f, a);
    glVertex3f(p[k].x, p[k].y, p[k].z);
  }
  glEnd();
  glShadeModel(GL_FLAT);
  // Must be back on before the next frame, since glClear leaves the depth buffer untouched while
  // depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++drawCalls_;
}

// Streaks across the picture, in screen space, falling with time.
void WorldRenderer::DrawRain(double seconds) {
  glMatrixMode(GL_PROJECTION);
  // With both matrices at identity, coordinates from -1 to 1 span the viewport. The camera's
  // matrices are lost, so rain comes after everything in the world.
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBegin(GL_LINES);
  for (int k = 0; k < kRainDrops; ++k) {
    // Multiplying with 32-bit wraparound scatters the indices. Each drop gets the same column,
    // speed and phase in every frame without any stored state.
    uint32_t h = static_cast<uint32_t>(k) * 2654435761u;
    float x = static_cast<float>(h % 2000u) / 1000.0f - 1.0f;
    float speed = 1.6f + static_cast<float>((h >> 11) % 100u) / 100.0f;
    float phase = static_cast<float>((h >> 5) % 1000u) / 1000.0f;
    // The fraction runs from 0 at the top to 1 at the bottom, then wraps. Phase 0.25 and speed 2
    // at 0.5 s give 0.75, so y is -0.5. Double precision keeps the motion smooth as `seconds`
    // grows.
    float y = 1.0f - 2.0f * static_cast<float>(std::fmod(static_cast<double>(phase) + seconds * static_cast<double>(speed) * 0.5, 1.0));
    glColor4f(0.75f, 0.8f, 0.9f, 0.35f);
    glVertex2f(x, y);
    glVertex2f(x - 0.01f, y - 0.06f);
  }
  glEnd();
  glDisable(GL_BLEND);
  ++drawCalls_;
}

void WorldRenderer::Draw(int width, int height, double seconds) {
  drawCalls_ = 0;
  Gather();
  SceneLook look = table_.Look(lookName_);
  Color sky = look.sky;
  hadCamera_ = camera_ != nullptr;
  glViewport(0, 0, width, height);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the frame is just the cleared sky, with no draw calls counted.
  if (!camera_) return;
  const Transform& ct = *camera_->transform;
  cameraPosition_ = ct.Position();
  // A height of 0 would divide by zero, and a near plane of 0 would ruin the depth range, so both
  // have a floor.
  Mat4 projection = Mat4::Perspective(camera_->fieldOfView, static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                                      std::max(camera_->nearClipPlane, 0.05f), camera_->farClipPlane);
  Mat4 view = Mat4::View(cameraPosition_, ct.Rotation());
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.m.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.m.data());
  glEnable(GL_DEPTH_TEST);
  // Model matrices scale the normals too; without this, brightness would change with an object's
  // size.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_FLAT);
  // A negative scale mirrors a shape and reverses its winding, so culling would remove the wrong
  // faces.
  glDisable(GL_CULL_FACE);
  const bool fog = look.fogDensity > 0 || RenderSettings::fog;
  if (fog) {
    // The scene's own fog settings replace the look's colour and density together when switched
    // on.
    Color fc = RenderSettings::fog ? RenderSettings::fogColor : look.fog;
    float fogColor[4] = {fc.r, fc.g, fc.b, 1};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, RenderSettings::fog ? RenderSettings::fogDensity : look.fogDensity);
    glFogfv(GL_FOG_COLOR, fogColor);
  } else {
    glDisable(GL_FOG);
  }
  SetUpLights(look);
  for (const Collider* c : colliders_)
    if (!Culled(*c)) DrawCollider(*c);
  // After all solids, because the beams blend with the road already in the picture.
  for (const VehicleController* v : vehicles_) DrawHeadlights(*v);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  if (look.rain) DrawRain(seconds);
  // Left off on return, so whatever is drawn next over the world is not hidden by its depth.
  glDisable(GL_DEPTH_TEST);
}
