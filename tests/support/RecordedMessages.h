/*
 * Replaces message boxes in tests: each call is appended to Log in call order, and a question then
 * takes its answer from the front of Answers, which the test fills beforehand.
 */
#pragma once

#include "models/AskMessages.h"

#include <deque>
#include <string>
#include <vector>

struct TRecorded {
    std::string Kind, Text, Caption;
};

// Records every message and answers questions from a script. When the script is empty a Yes/No
// question gets Yes and a Yes/No/Cancel question gets `unscripted`.
class TRecorder : public TAskMessages {
  public:
    explicit TRecorder(TAnswer unscripted = TAnswer::Yes) : unscripted_(unscripted) {}

    void Error(const std::string& text, const std::string& caption) override {
        Log.push_back({"error", text, caption});
    }
    void Notice(const std::string& text, const std::string& caption) override {
        Log.push_back({"notice", text, caption});
    }
    bool Question(const std::string& text, const std::string& caption) override {
        Log.push_back({"question", text, caption});
        // Any scripted answer other than Yes comes back as false.
        return Next(TAnswer::Yes) == TAnswer::Yes;
    }
    TAnswer QuestionYesNoCancel(const std::string& text, const std::string& caption) override {
        Log.push_back({"question3", text, caption});
        return Next(unscripted_);
    }
    // An empty result can also mean that the last message had an empty text.
    std::string LastText() const { return Log.empty() ? std::string() : Log.back().Text; }

    std::deque<TAnswer> Answers;
    std::vector<TRecorded> Log;

  private:
    // Both kinds of question use up the same queue, so Answers must follow the order in which the
    // questions are asked.
    TAnswer Next(TAnswer fallback) {
        if (Answers.empty()) return fallback;
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    TAnswer unscripted_;
};
