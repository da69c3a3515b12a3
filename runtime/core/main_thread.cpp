/*
 * Passes actions on to the current engine's Post, moving them along.
 */
#include "platform/engine/main_thread.h"

#include "runtime/core/engine.h"

void MainThread::Post(std::function<void()> action) { Engine::Current().Post(std::move(action)); }
