/*
 * Takes the place of the GUI managers' request listener on construction and puts the earlier one
 * back on destruction, so nested recorders must end in reverse order.
 */
#include "support/DialogRecorder.h"

#include "screens/GUIManager.h"

namespace testing_support {

DialogRecorder::DialogRecorder()
    : _previous(App::GUIManager::SetRequestListener(this))
{
}

DialogRecorder::~DialogRecorder()
{
    App::GUIManager::SetRequestListener(_previous);
}

std::vector<std::string> DialogRecorder::Messages(size_t from) const
{
    std::vector<std::string> out;
    for (size_t i = from; i < _requests.size(); ++i)
        if (_requests[i].Dialog == "MsgDialog")
            out.push_back(_requests[i].Message);
    return out;
}

} // namespace testing_support
