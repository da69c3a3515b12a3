#include "platform/engine/renderer.h"

void Renderer::describe(TypeBuilder<Renderer>& t) {
  t.field("material", &Renderer::material)
      .field("emissionColor", &Renderer::emissionColor)
      .field("sortingOrder", &Renderer::sortingOrder)
      .field("castShadows", &Renderer::castShadows)
      .field("receiveShadows", &Renderer::receiveShadows);
}
