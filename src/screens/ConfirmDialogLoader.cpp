/*
 * Shows a question and records a yes answer; closing by another route leaves the answer at no.
 */
#include "screens/ConfirmDialogLoader.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace App {

void ConfirmDialogLoader::Awake()
{
    DialogLoader::Awake();
    if (engine::Button* yes = _refs.yesBtn.Get())
        yes->onClick.AddListener([this] {
            if (IsClosed())
                return; // already closing: the answer was given
            // Set before Close(), so a caller that sees IsClosed() turn true already reads the
            // right answer.
            _isConfirmed = true;
            Close();
        });
}

void ConfirmDialogLoader::Init(const std::string& message)
{
    if (engine::Text* text = _refs.msgText.Get())
        text->SetText(message);
    StartCoroutine(IEShow(true));
}

} // namespace App
