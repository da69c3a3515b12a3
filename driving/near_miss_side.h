#pragma once
// The side of the car on which a traffic car was passed.

enum class NearMissSide { Left = 0, Right = 1, Center = 2 };
