#include "core/support/CollectingSink.h"

namespace vessaro {

MsgAnswer CollectingSink::message(MsgKind kind, MsgButtons buttons, const std::string& text)
{
    messages.push_back({kind, text});
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return m_yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    return MsgAnswer::Ok;
}

} // namespace vessaro
