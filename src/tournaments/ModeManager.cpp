#include "tournaments/ModeManager.h"

#include "shell/AppActions.h"
#include "shell/SMManager.h"

namespace App::Single {

void ModeManager::IncreaseCoin(int32_t amount)
{
    _coin += amount;
    AppActions::UpdateCoin().Raise();
}

void ModeManager::QuitLeague()
{
    if (SMManager* flow = SMManager::Ins())
        flow->ChangeSM(SMManager::SM::Leagues);
}

} // namespace App::Single
