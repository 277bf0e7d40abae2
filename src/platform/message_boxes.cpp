/*
 * Says which answers a set of buttons can give and which one Enter gives, by plain case choice
 * without any stored state.
 */
#include "platform/message_boxes.h"

namespace tw {

bool canAnswer(MessageBoxes::Buttons buttons, MessageBoxes::Answer answer)
{
    using B = MessageBoxes::Buttons;
    using A = MessageBoxes::Answer;
    switch (buttons) {
    case B::Ok:
        return answer == A::Ok;
    case B::OkCancel:
        return answer == A::Ok || answer == A::Cancel;
    case B::YesNo:
        return answer == A::Yes || answer == A::No;
    case B::YesNoCancel:
        return answer == A::Yes || answer == A::No || answer == A::Cancel;
    }
    // Reached only by a value outside the enumeration, since the four named sets return above.
    return false;
}

MessageBoxes::Answer defaultAnswer(MessageBoxes::Buttons buttons)
{
    using B = MessageBoxes::Buttons;
    return buttons == B::Ok || buttons == B::OkCancel ? MessageBoxes::Answer::Ok
                                                      : MessageBoxes::Answer::Yes;
}

} // namespace tw
