// The dialogs that the tournament managers open, without knowing the GUI
// manager that builds them. GUIManager implements it (tests read what it
// was asked through its DialogRequestListener).
#pragma once

#include "base/SceneService.h"

#include <cstdint>
#include <string>

namespace App {

class DialogPresenter : public Legacy::SceneService<DialogPresenter> {
public:
    // A message with one OK button.
    virtual void PresentMessage(const std::string& message) = 0;
    // The end of a tournament: the coins won and the user's place (1 for a cup won).
    virtual void PresentEndLeague(int32_t coin, int32_t pos) = 0;

protected:
    DialogPresenter() = default;
    virtual ~DialogPresenter() = default;
};

} // namespace App
