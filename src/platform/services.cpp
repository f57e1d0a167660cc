#include "platform/services.h"

#include <stdexcept>

namespace tovran::platform {

void Printer::record_page(const Surface& page) {
    if (!document_open_) {
        document_pages_.clear();
        document_open_ = true;
    }
    document_pages_.push_back(page.ops());
}

MessageAnswer first_button(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel: break;
    }
    return MessageAnswer::Ok;
}

MessageButtons classic_buttons(int style) {
    switch (style & 7) {
        case kMsgOkOnly: return MessageButtons::Ok;
        case kMsgOkCancel: return MessageButtons::OkCancel;
        case kMsgYesNoCancel: return MessageButtons::YesNoCancel;
        case kMsgYesNo: return MessageButtons::YesNo;
        default: break;
    }
    throw std::invalid_argument("message style " + std::to_string(style) + ": buttons not offered");
}

MessageIcon classic_icon(int style) {
    switch (style & 0x70) {
        case 0: return MessageIcon::None;
        case kMsgCritical: return MessageIcon::Critical;
        case kMsgQuestion: return MessageIcon::Question;
        case kMsgExclamation: return MessageIcon::Exclamation;
        case kMsgInformation: return MessageIcon::Information;
        default: break;
    }
    throw std::invalid_argument("message style " + std::to_string(style) + ": icon not offered");
}

int classic_answer(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return kAnswerOk;
        case MessageAnswer::Cancel: return kAnswerCancel;
        case MessageAnswer::Yes: return kAnswerYes;
        case MessageAnswer::No: return kAnswerNo;
    }
    return kAnswerCancel;
}

}  // namespace tovran::platform
