#pragma once
// Which pairs of the 32 object layers collide. Symmetric; every pair collides at first.

#include <cstdint>

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;
  static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

  LayerMatrix() {
    for (auto& row : rows_) row = ~0u;
  }
  // Both layers must be valid.
  void Set(int a, int b, bool collide) {
    if (collide) {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    } else {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    }
  }
  bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }

 private:
  uint32_t rows_[kLayers];  // bit b of row a: layers a and b collide
};
