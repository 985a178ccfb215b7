#include "controls/window/tab_hook.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/win32/exclusive_lock.h"
#include "framework/win32/guard.h"
#include "framework/win32/unique_handle.h"
#include "grid/api/external_editor.h"

namespace vtl {
namespace {

void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }

struct WindowPair {
    HWND editor;
    HWND control;

    bool operator==(const WindowPair&) const = default;
};

struct ThreadRecord {
    UniqueHandle<HHOOK, Unhook> hook;
    std::vector<WindowPair> pairs;
};

SRWLOCK threadsLock = SRWLOCK_INIT;
/// By thread id.
std::map<DWORD, ThreadRecord> threads;

/// The control whose editor has the focus, or null.
HWND FindControlOfFocus() {
    const ExclusiveLock lock(threadsLock);
    const auto thread = threads.find(GetCurrentThreadId());
    if (thread == threads.end()) return nullptr;
    const std::vector<WindowPair>& pairs = thread->second.pairs;
    const auto pair = std::ranges::find(pairs, GetFocus(), &WindowPair::editor);
    return pair == pairs.end() ? nullptr : pair->control;
}

}  // namespace

void TabHook::RegisterWindow(HWND control, int column, ExternalEditorWrapper& editor) {
    WindowPair pair{.editor = control, .control = control};
    if (!control || FAILED(editor.Create(column, &pair.editor))) return;
    // Paired with itself, the control would be handed its own Tab without end.
    if (!pair.editor || pair.editor == control) return;

    const ExclusiveLock lock(threadsLock);
    ThreadRecord& thread = threads[GetCurrentThreadId()];
    if (std::ranges::count(thread.pairs, pair) == 0) thread.pairs.push_back(pair);
    if (!thread.hook) {
        thread.hook =
            decltype(thread.hook)(SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId()));
    }
}

void TabHook::UnregisterWindow(HWND control) {
    const ExclusiveLock lock(threadsLock);
    const auto thread = threads.find(GetCurrentThreadId());
    if (thread == threads.end()) return;
    std::erase_if(thread->second.pairs, [&](const WindowPair& pair) { return pair.control == control; });
    if (thread->second.pairs.empty()) threads.erase(thread);
}

void TabHook::UnhookAll() {
    // No call can be running at detach, and a thread that the process's exit has ended may still own the lock.
    threads.clear();
}

LRESULT TabHook::KeyboardProc(int code, WPARAM virtualKey, LPARAM keyData) {
    const HWND control = code >= 0 && virtualKey == VK_TAB ? GuardOr<HWND>(nullptr, FindControlOfFocus) : nullptr;
    if (!control) return CallNextHookEx(nullptr, code, virtualKey, keyData);

    // The lock is not held here: the change of focus fires events, whose handlers may close a control.
    SetFocus(control);
    PostMessageA(control, HIWORD(keyData) & KF_UP ? WM_KEYUP : WM_KEYDOWN, VK_TAB, 0);
    return TRUE;
}

}  // namespace vtl
