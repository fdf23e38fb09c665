/*
 * Starts the inherited show coroutine as soon as the dialog starts.
 */
#include "screens/LoadingDialogLoader.h"

namespace App {

void LoadingDialogLoader::Start() { StartCoroutine(IEShow(true)); }

} // namespace App
