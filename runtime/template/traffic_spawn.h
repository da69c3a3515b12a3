#pragma once
// One traffic car as both traffic kits make it: a random template of `templates` (which must
// not be empty), named after it and `index`, on `layer` with all its children, with a
// kinematic rigid body that ignores gravity (added when the template has none).

#include <string>
#include <vector>

class Rigidbody;

Rigidbody* SpawnTrafficCar(const std::vector<std::string>& templates, int index, int layer);
