// The templates of the dialogs: factories that build each dialog's object
// tree under a parent (the GUI manager's dialog holder), attach the dialog
// component with its references set, and activate it. The GUI manager's
// template hands them to its Load...Dialog operations.
#pragma once

namespace engine {
class GameObject;
}

namespace App {

class DialogTemplates {
public:
    DialogTemplates() = delete;

    static engine::GameObject* Message(engine::GameObject* parent);
    static engine::GameObject* Confirm(engine::GameObject* parent);
    static engine::GameObject* ConfirmExitLeague(engine::GameObject* parent);
    static engine::GameObject* Settings(engine::GameObject* parent);
    static engine::GameObject* Endmatch(engine::GameObject* parent);
    static engine::GameObject* EndLeague(engine::GameObject* parent);
    static engine::GameObject* Loading(engine::GameObject* parent);
    static engine::GameObject* DebugPanel(engine::GameObject* parent);
};

} // namespace App
