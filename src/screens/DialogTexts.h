// The texts of the current language for the overlay and the dialogs: the
// language manager's record, or an empty record (every text "") while no
// language manager is loaded, so a dialog opened early shows blank labels
// rather than failing.
#pragma once

#include "common/Language.h"

namespace App {

[[nodiscard]] const Language& DialogTexts();

} // namespace App
