#pragma once
// The one-line prompts. Only one prompt is open at a time; from a worker
// thread a prompt is carried out on the UI thread, modal to the main window.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gui/dialog.h"

// The shared answer: the last answer (or last initial answer), at most 69
// characters.
extern char g_prompt_answer[80];
// The text shown above the answer field, at most 509 characters.
extern char g_prompt_text[510];
// The help topic of the next prompt; every prompt sets it back to 0.
extern int g_prompt_help_topic;

// The plain prompt. buffer (size bytes, may be nullptr) gives the initial
// answer and receives the answer on Ok, cut to fit. 1 = Ok, 0 = cancelled
// (or the dialog could not be shown); buffer is unchanged then.
int PromptLine(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The same with the answer masked; the buffer is required.
int PromptPassword(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Ends the open prompt as its Cancel button does; nothing when none is
// open. On the UI thread.
void CancelOpenPrompt();
// An editable combo box offering names; the answer is in g_prompt_answer.
int PromptWithHistory(const char* initial, const std::vector<std::string>& names, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

bool TW_InputMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
bool TW_Input1MsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
