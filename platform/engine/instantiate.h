#pragma once
// Creating objects from templates (scene fragments in assets/templates/) and copies of live
// objects.

#include <string_view>
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

// Throws AssetError for an unknown or malformed template.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
// As above, at a world pose that is in place before the new object's Awake and OnEnable run.
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// A deep copy of `original` with its fields; references inside the copied hierarchy point
// to the copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
