#pragma once
// The rewards subsystem's and the prompts' component types and statics, kept beside the
// other game folders' lists.

void RegisterRewardTypes();
void ResetRewardStatics();
