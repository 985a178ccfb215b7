/*
 * Notices dialogs as their windows are created and answers them, so that no modal loop waits for a
 * user. The hook starts a timer on the new window, and OnDialogShown then passes the dialog to the
 * innermost ExpectedDialogs, or fails the test and cancels it.
 */
#include "support/harness/dialogs.h"

#include <doctest.h>

#include <utility>

namespace vtl::test {
namespace {

constexpr UINT_PTR AnswerTimer = 0x7E57;
constexpr ULONG_PTR DialogClassAtom = 0x8002;

ExpectedDialogs* expected;

std::string TextOf(HWND window) {
    // GetWindowTextA also writes a terminating null, which the second resize cuts off.
    std::string text(GetWindowTextLengthA(window) + 1, '\0');
    text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
    return text;
}

std::string LabelsOf(HWND dialog) {
    std::string labels;
    // Each search goes on after the label found last. Labels without text, such as an icon, add no
    // line.
    for (HWND label = nullptr; (label = FindWindowExA(dialog, label, "Static", nullptr));) {
        if (const std::string text = TextOf(label); !text.empty()) labels += (labels.empty() ? "" : "\n") + text;
    }
    return labels;
}

void CALLBACK OnDialogShown(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and the answer may itself dispatch messages.
    KillTimer(dialog, timer);
    if (expected) return expected->Answer(dialog);
    FAIL_CHECK("unexpected dialog \"" << TextOf(dialog) << "\": " << LabelsOf(dialog));
    EndDialog(dialog, IDCANCEL);
}

/// The dialog is answered from a timer, which fires once its modal loop runs.
LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && GetClassLongPtrA(window, GCW_ATOM) == DialogClassAtom &&
        !(reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs->style & WS_CHILD)) {
        SetTimer(window, AnswerTimer, USER_TIMER_MINIMUM, OnDialogShown);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Covers only dialogs created on the calling thread.
void WatchForDialogs() { SetWindowsHookExA(WH_CBT, OnWindowEvent, nullptr, GetCurrentThreadId()); }

ExpectedDialogs::ExpectedDialogs(int button)
    : ExpectedDialogs([button](HWND dialog) { SendMessageA(dialog, WM_COMMAND, button, 0); }) {}

ExpectedDialogs::ExpectedDialogs(std::function<void(HWND)> answer)
    : answer_(std::move(answer)), outer_(std::exchange(expected, this)) {}

// Scopes must end in reverse order, as each restores the one around it.
ExpectedDialogs::~ExpectedDialogs() { expected = outer_; }

void ExpectedDialogs::Answer(HWND dialog) {
    // The texts are read first, because the answer closes the dialog.
    shown.push_back({TextOf(dialog), LabelsOf(dialog)});
    answer_(dialog);
}

}  // namespace vtl::test
