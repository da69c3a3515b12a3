#pragma once
// WorldRenderer: draws the active scene's 3D world from its active camera with OpenGL's
// fixed pipeline: every solid collider as a flat-shaded box, sphere or capsule coloured by
// its renderer's material (or the material table's entry for its object), lit by the
// scene's lights in the look of the scene's lighting variant, with lamps for lit material
// slots (brake lights) and headlights with their beams on the road. Needs a current GL
// context; one display list per shape keeps the draw calls at one per collider.

#include <string>
#include <vector>
#include "apps/window/mat4.h"
#include "apps/window/material_table.h"

class Camera;
class Collider;
class Component;
class Light;
class VehicleController;

class WorldRenderer {
 public:
  explicit WorldRenderer(const MaterialTable& table);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws the world into a viewport of `width` x `height` pixels; `seconds` animates rain.
  void Draw(int width, int height, double seconds);
  // The look of the scene last drawn ("Day" when the scene names none).
  const std::string& LookName() const { return lookName_; }
  int DrawCalls() const { return drawCalls_; }
  // The 3D world drawn last had a camera.
  bool HadCamera() const { return hadCamera_; }

 private:
  void Gather();
  void SetUpLights(const SceneLook& look);
  void DrawCollider(const Collider& c);
  void DrawLamps(const Collider& c, const Mat4& pose);
  void DrawHeadlights(const VehicleController& v);
  void DrawRain(double seconds);
  bool Culled(const Collider& c) const;
  void DrawShape(unsigned list, const Mat4& model, Color color, bool lit);

  const MaterialTable& table_;
  unsigned cubeList_ = 0;
  unsigned sphereList_ = 0;
  std::vector<const Collider*> colliders_;
  std::vector<const Light*> lights_;
  std::vector<const VehicleController*> vehicles_;
  const Camera* camera_ = nullptr;
  Vector3 cameraPosition_;
  std::string lookName_ = "Day";
  int drawCalls_ = 0;
  bool hadCamera_ = false;
};
