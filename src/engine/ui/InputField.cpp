/*
 * Turns typed UTF-8 into edits of one string and keeps the display in step with it. Typing and
 * backspace both build a new string for SetText, which stores it, refreshes the display and then
 * tells listeners. Submitting and disabling go through DeactivateInputField to OnFocusLost, which
 * raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
size_t CodePoints(std::string_view s)
{
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): C3 A9 is two bytes but
    // one code point.
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

EventSystem* Events()
{
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->Events() : nullptr;
}
} // namespace

void InputField::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    ShowText();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    _focused = true;
    if (EventSystem* events = Events())
        events->Focus(this);
}

void InputField::DeactivateInputField()
{
    if (!_focused)
        return;
    if (EventSystem* events = Events(); events && events->Focused() == this)
        events->Blur(); // calls OnFocusLost
    else
        OnFocusLost();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnTextInput(std::string_view utf8)
{
    if (!_focused || !IsInteractable())
        return;
    std::string next = _text;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, so a character is kept or dropped whole; an invalid lead
        // counts as one byte.
        const size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        const std::string_view ch = utf8.substr(i, len);
        i += len;
        if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit))
            break;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // A minus is taken only as the first character: typing "4-2" into an empty field
            // leaves "42".
            const bool sign = ch == "-" && next.empty();
            if (!digit && !sign)
                continue;
        } else if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F)) {
            continue; // control characters never enter a one-line field
        }
        next.append(ch);
    }
    SetText(std::move(next));
}

void InputField::OnBackspace()
{
    if (!_focused || _text.empty())
        return;
    size_t cut = _text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole.
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80)
        --cut;
    SetText(_text.substr(0, cut));
}

void InputField::OnSubmit() { DeactivateInputField(); }

void InputField::OnFocusLost()
{
    if (!_focused)
        return;
    // Cleared before the listeners run, so one that deactivates the field again does not end the
    // entry twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    DeactivateInputField();
}

// Repeated here so that a text component assigned after SetText still shows the text.
void InputField::Update() { ShowText(); }

void InputField::ShowText()
{
    if (Text* t = textComponent.Get())
        t->SetText(_text);
    if (Text* p = placeholder.Get())
        p->SetEnabled(_text.empty());
}

} // namespace engine
