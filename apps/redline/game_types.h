#pragma once
// Registers every component type of the runtime and of the game with the reflection
// registry, once per process.

void RegisterAllTypes();
