#include "shell/SMManager.h"

#include "screens/GUIManager.h"

namespace App {

void SMManager::ChangeSM(SM state)
{
    _csm = state;
    if (GUIManager* gui = GUIManager::Ins())
        gui->CleanDialogsHolder();
}

} // namespace App
