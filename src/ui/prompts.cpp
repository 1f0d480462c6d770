/*
 * Asks the user for one line of text in a modal dialog and hands the answer back through a shared
 * buffer. Each entry point formats the prompt text and sets the initial answer, then runs the
 * dialog on the UI thread. The dialog procedure loads both into its controls on Init, and Ok
 * stores the field back before the dialog ends. Text, answer and help topic are globals, so a
 * caller sets the help topic before the call and reads the shared answer before the next prompt.
 */
#include "ui/prompts.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/help.h"
#include "common/program_options.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"

char g_prompt_answer[80] = "";
char g_prompt_text[510] = "input:";
int g_prompt_help_topic = 0;

namespace {

// Counted in bytes, without the terminating null, so an answer in multi-byte UTF-8 holds fewer
// than 69 letters.
constexpr size_t kAnswerChars = 69;
constexpr int kPromptText = 3010;
constexpr int kAnswerField = 3020;
constexpr int kHistoryBox = 2405;
constexpr int kHelpButton = 9041;

// The prompt open now, from its start to its end; only one is open at a
// time. Atomic because the memory platform runs a dialog on the thread
// that asked for it.
std::atomic<gui::Dialog*> g_open_prompt{nullptr};

// Copies at most limit bytes of text into out (room for size bytes), never
// ending inside a UTF-8 sequence.
void CopyCut(char* out, size_t size, const char* text, size_t limit) {
    if (size == 0) return;
    size_t n = std::strlen(text);
    if (n > limit) n = limit;
    if (n > size - 1) n = size - 1;
    // Only a shortened text can end inside a sequence. If the first byte left out is a
    // continuation byte (10xxxxxx), n moves back to that sequence's lead byte, which is then left
    // out too: cutting a two-byte letter at bytes 68 and 69 to 69 bytes keeps 68.
    if (n < std::strlen(text))
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// A longer text is cut to 509 bytes plus the null. This runs before the dialog opens, as Init
// reads g_prompt_text.
void FormatPrompt(const char* format, va_list args) {
    std::vsnprintf(g_prompt_text, sizeof g_prompt_text, format, args);
}

int RunPrompt(const char* name, gui::DialogProc proc, void* param) {
    int result = 0;
    // An unattended run has nobody to answer, so the prompt counts as cancelled without a dialog.
    // The help topic is still reset, or the next prompt would inherit it.
    if (g_options.unattended) {
        g_prompt_help_topic = 0;
        return 0;
    }
    // result is captured by reference and read right below, so this call has to last until the
    // dialog has ended.
    gui::GetPlatform().RunOnUiThread([&] { result = gui::GetPlatform().RunModal(name, proc, param); });
    g_prompt_help_topic = 0;
    // Every result but 1 becomes 0, so callers have a single value for "no answer".
    return result == 1 ? 1 : 0;
}

// The caller's buffer is both source and target; without one the prompt starts empty and the
// answer is left in g_prompt_answer alone.
int PromptInto(const char* dialog, char* buffer, size_t size) {
    if (buffer && size > 0)
        CopyCut(g_prompt_answer, sizeof g_prompt_answer, buffer, kAnswerChars);
    else
        g_prompt_answer[0] = '\0';
    int result = RunPrompt(dialog, TW_InputMsgProc, nullptr);
    // The answer is cut a second time here, to the caller's size: a buffer of 20 bytes receives at
    // most 19 and the null.
    if (result == 1 && buffer && size > 0) CopyCut(buffer, size, g_prompt_answer, kAnswerChars);
    return result;
}

// Registers the dialog as the open prompt, which is what CancelOpenPrompt can reach from then on.
void OpenAnswer(gui::Dialog& dlg, int field) {
    g_open_prompt = &dlg;
    dlg.SetText(field, g_prompt_answer);
    dlg.SelectText(field, 0, -1);
    dlg.SetFocus(field);
}

// Handles what both prompts share; field is the control that holds the answer, the edit field in
// one and the combo box in the other.
bool CommonMessage(gui::Dialog& dlg, const gui::DialogMessage& msg, int field) {
    switch (msg.kind) {
    case gui::DialogMsg::Command:
        if (msg.id == gui::kIdOk) {
            // The field is read before End, because the callers look only at g_prompt_answer once
            // the dialog is gone.
            CopyCut(g_prompt_answer, sizeof g_prompt_answer, dlg.GetText(field).c_str(), kAnswerChars);
            dlg.End(1);
            return true;
        }
        if (msg.id == gui::kIdCancel) {
            dlg.End(0);
            return true;
        }
        if (msg.id == kHelpButton) {
            ShowHelp(g_prompt_help_topic);
            return true;
        }
        return false;
    case gui::DialogMsg::Close: dlg.End(0); return true;
    // Cleared on destruction, however the dialog ended, so CancelOpenPrompt does not reach a
    // dialog that no longer exists.
    case gui::DialogMsg::Destroy: g_open_prompt = nullptr; return false;
    case gui::DialogMsg::Key:
        if (msg.key == gui::kKeyF1 || msg.key == gui::kKeyF2) {
            ShowHelp(g_prompt_help_topic);
            return true;
        }
        return false;
    default: return false;
    }
}

}  // namespace

int PromptLine(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatPrompt(format, args);
    va_end(args);
    return PromptInto("DLG_INPUT", buffer, size);
}

int PromptPassword(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatPrompt(format, args);
    va_end(args);
    return PromptInto("DLG_INPUT_PASSWORD", buffer, size);
}

int PromptWithHistory(const char* initial, const std::vector<std::string>& names, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatPrompt(format, args);
    va_end(args);
    CopyCut(g_prompt_answer, sizeof g_prompt_answer, initial ? initial : "", kAnswerChars);
    // The dialog gets a pointer to the caller's vector, not a copy. The const_cast only fits the
    // void* parameter; the dialog procedure reads it back as const.
    return RunPrompt("DLG_INPUT1", TW_Input1MsgProc, const_cast<std::vector<std::string>*>(&names));
}

void CancelOpenPrompt() {
    if (gui::Dialog* dlg = g_open_prompt.load()) dlg->End(0);
}

bool TW_InputMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    if (msg.kind == gui::DialogMsg::Init) {
        CenterOnMainWindow(dlg);
        dlg.SetText(kPromptText, g_prompt_text);
        OpenAnswer(dlg, kAnswerField);
        return true;
    }
    return CommonMessage(dlg, msg, kAnswerField);
}

bool TW_Input1MsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    if (msg.kind == gui::DialogMsg::Init) {
        CenterOnMainWindow(dlg);
        dlg.SetText(kPromptText, g_prompt_text);
        if (gui::ListBox* list = dlg.List(kHistoryBox)) {
            list->ResetContent();
            auto* names = static_cast<const std::vector<std::string>*>(dlg.Param());
            list->BeginBatch();
            if (names)
                for (const std::string& n : *names) list->AddString(n);
            list->EndBatch();
        }
        OpenAnswer(dlg, kHistoryBox);
        return true;
    }
    return CommonMessage(dlg, msg, kHistoryBox);
}
