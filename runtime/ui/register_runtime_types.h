#pragma once
// Registers the runtime's UI, audio and rendering components with the type registry, so
// that scene files can name them. Safe to call again: known names are skipped.

void RegisterRuntimeComponentTypes();
