#pragma once
// Puts every static of the game (instances, static events and their listeners, run flags)
// back to its initial value, as a new run of the app finds them. Statics of the runtime
// are reset by the engine itself.

void ResetGameStatics();
