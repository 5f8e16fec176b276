#pragma once

#include "platform/PlatformTexts.h"

#include <string>

// The one service through which operations show messages: the GUI shows message boxes, the
// command line prints to stderr, tests record. Texts use "\r\n" for line breaks.
class TMessages {
  public:
    virtual ~TMessages() = default;
    virtual void Error(const std::string& text,
                       const std::string& caption = PlatformTexts::ErrorCaption()) = 0;
    virtual void Notice(const std::string& text, const std::string& caption) = 0;
    // Yes -> true, No -> false.
    virtual bool Question(const std::string& text,
                          const std::string& caption = PlatformTexts::QuestionCaption()) = 0;
};
