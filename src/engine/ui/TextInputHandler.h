// What a focused text control (InputField) implements to receive typed text
// from the EventSystem, which keeps at most one of them focused.
#pragma once

#include <string_view>

namespace engine {

class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
    // Focus moved elsewhere (another control, a tap outside, Blur()).
    virtual void OnFocusLost() = 0;
};

} // namespace engine
