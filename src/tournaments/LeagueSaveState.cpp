// A tournament's unlock rule and saved progress as the tournament list reads
// them, until the tournament managers bring their stored form: every
// tournament open, nothing saved.
#include "tournaments/League.h"

namespace App::Single {

bool League::IsUnlocked() const { return true; }
float League::GetProgress() const { return 0.f; }
bool League::HasSavedData() const { return false; }

} // namespace App::Single
