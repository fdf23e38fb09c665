// A one-line text entry. A click focuses it (the event system then asks the
// platform for the on-screen keyboard); typed text is appended and filtered by
// the content type, backspace removes the last character, submit or a press
// elsewhere ends the entry. The text shows in `textComponent`, the
// placeholder while it is empty.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInputHandler.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable, public TextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    // Characters (code points) at most; 0: no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
    // Sets the text as given (no filtering), listeners hear the change.
    void SetText(std::string text);
    [[nodiscard]] bool IsFocused() const noexcept { return _focused; }
    // Focuses the field as a click would (a hidden field revealed in code).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnFocusLost() override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    void ShowText();
    bool _focused = false;
    std::string _text;
};

} // namespace engine
