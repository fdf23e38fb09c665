// The message dialog: one text and the close button.
#pragma once

#include "screens/DialogLoader.h"

#include <string>

namespace engine {
class Text;
}

namespace App {

class MessageDialogLoader : public DialogLoader {
public:
    engine::Ref<engine::Text> _msgText;

    void Init(const std::string& message);
};

} // namespace App
