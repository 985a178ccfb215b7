#include "controls/window/tab_hook.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/win32/exclusive_lock.h"
#include "framework/win32/guard.h"
#include "framework/win32/unique_handle.h"
#include "grid/api/editing_messages.h"
#include "grid/api/external_editor.h"

namespace vtl {
namespace {

void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }

struct WindowPair {
    HWND editor;
    HWND control;
    /// A column whose editor has been cleared or replaced lets its wrapper go, and the pair with it.
    std::weak_ptr<ExternalEditorWrapper> wrapper;

    bool IsLive() const { return !wrapper.expired(); }
};

struct ThreadRecord {
    UniqueHandle<HHOOK, Unhook> hook;
    std::vector<WindowPair> pairs;
};

SRWLOCK threadsLock = SRWLOCK_INIT;
/// By thread id.
std::map<DWORD, ThreadRecord> threads;

/// The controls whose editor has the focus, in the order in which they were paired with it.
std::vector<HWND> ControlsOfFocus(HWND focus) {
    const ExclusiveLock lock(threadsLock);
    std::vector<HWND> controls;
    const auto thread = threads.find(GetCurrentThreadId());
    if (thread == threads.end()) return controls;
    for (const WindowPair& pair : thread->second.pairs) {
        if (pair.editor == focus && pair.IsLive()) controls.push_back(pair.control);
    }
    return controls;
}

/// The control that the Tab in the focused editor belongs to, or null. An editor that several controls share belongs
/// to the one that has it open; while none has, to the first paired with it.
HWND FindControlOfFocus() {
    const HWND focus = GetFocus();
    const std::vector<HWND> controls = ControlsOfFocus(focus);
    if (controls.size() > 1) {
        // Asked without the lock: a message may run code that pairs or forgets editors.
        const auto opened = [&](HWND control) { return WindowTarget(control).Send(msg::GetEditorWindow) == focus; };
        if (const auto found = std::ranges::find_if(controls, opened); found != controls.end()) return *found;
    }
    return controls.empty() ? nullptr : controls.front();
}

/// Drops the thread's pairs that `gone` picks, and the thread's hook with the last of them.
template <class Predicate>
void ForgetPairs(Predicate gone) {
    const ExclusiveLock lock(threadsLock);
    const auto thread = threads.find(GetCurrentThreadId());
    if (thread == threads.end()) return;
    std::erase_if(thread->second.pairs, gone);
    if (thread->second.pairs.empty()) threads.erase(thread);
}

}  // namespace

void TabHook::RegisterWindow(HWND control, int column, const std::shared_ptr<ExternalEditorWrapper>& editor) {
    WindowPair pair{.editor = control, .control = control, .wrapper = editor};
    if (!control || !editor || FAILED(editor->Create(column, &pair.editor))) return;
    // Paired with itself, the control would be handed its own Tab without end.
    if (!pair.editor || pair.editor == control) return;

    const ExclusiveLock lock(threadsLock);
    ThreadRecord& thread = threads[GetCurrentThreadId()];
    std::erase_if(thread.pairs, [](const WindowPair& known) { return !known.IsLive(); });
    const auto same = [&](const WindowPair& known) {
        return known.editor == pair.editor && known.control == control && known.wrapper.lock() == editor;
    };
    if (std::ranges::none_of(thread.pairs, same)) thread.pairs.push_back(pair);
    if (!thread.hook) {
        thread.hook =
            decltype(thread.hook)(SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId()));
    }
}

void TabHook::ForgetReleasedEditors() {
    ForgetPairs([](const WindowPair& pair) { return !pair.IsLive(); });
}

void TabHook::UnregisterWindow(HWND control) {
    ForgetPairs([&](const WindowPair& pair) { return pair.control == control; });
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
