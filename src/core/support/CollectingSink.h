// A message sink that keeps every message in order and answers questions from a fixed choice:
// the command line's sink, and each point of a parameter sweep's.
#pragma once

#include <string>
#include <vector>

#include "core/support/Messages.h"

namespace vessaro {

class CollectingSink : public MessageSink
{
public:
    /** yes: Yes/No questions are answered Yes, else No. */
    explicit CollectingSink(bool yes) : m_yes(yes) {}
    MsgAnswer message(MsgKind kind, MsgButtons buttons, const std::string& text) override;

    struct Message
    {
        MsgKind kind;
        std::string text;
    };
    std::vector<Message> messages;

private:
    bool m_yes;
};

} // namespace vessaro
