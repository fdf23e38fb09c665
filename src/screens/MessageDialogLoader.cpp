/*
 * Puts the message into the label if there is one, then starts showing.
 */
#include "screens/MessageDialogLoader.h"

#include "engine/ui/Text.h"

namespace App {

void MessageDialogLoader::Init(const std::string& message)
{
    if (engine::Text* text = _refs.msgText.Get())
        text->SetText(message);
    StartCoroutine(IEShow(true));
}

} // namespace App
