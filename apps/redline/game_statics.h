#pragma once
// Puts every static of the game (instances, static events and their listeners, run flags)
// back to its initial value, as a new run of the app finds them; the static events are
// those of GameStaticEvents(). Statics of the runtime are reset by the engine itself.

void ResetGameStatics();
