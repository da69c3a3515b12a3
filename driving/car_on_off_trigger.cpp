#include "driving/car_on_off_trigger.h"

#include "platform/engine/collider.h"

void CarOnOffTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject->CompareTag("Player") && DummyCar) DummyCar->SetActive(true);
}

void CarOnOffTrigger::OnTriggerExit(Collider& other) {
  if (other.gameObject->CompareTag("Player") && DummyCar) DummyCar->SetActive(false);
}

void CarOnOffTrigger::describe(TypeBuilder<CarOnOffTrigger>& t) { t.field("DummyCar", &CarOnOffTrigger::DummyCar); }
