/*
 * Exposes the sorting order of a canvas to the type description.
 */
#include "platform/engine/canvas.h"

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }
