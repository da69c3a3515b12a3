/*
 * Scales the velocity by the frame's time, so speed does not depend on the frame rate.
 */
#include "world/movement.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void Movement::Update() { transform->SetPosition(transform->Position() + movementVector * Time::deltaTime); }

void Movement::describe(TypeBuilder<Movement>& t) { t.field("movementVector", &Movement::movementVector); }
