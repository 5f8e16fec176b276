#pragma once

#include "platform/Messages.h"
#include "platform/PlatformTexts.h"

#include <string>

enum class TAnswer { Yes, No, Cancel };

// The message service with the three-way question of the unsaved-changes check.
class TAskMessages : public TMessages {
  public:
    virtual TAnswer
    QuestionYesNoCancel(const std::string& text,
                        const std::string& caption = PlatformTexts::QuestionCaption()) = 0;
};
