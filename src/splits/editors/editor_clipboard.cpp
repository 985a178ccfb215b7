// Cutting, clearing and pasting in an editor.

#include "framework/win32/global_memory.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/text.h"
#include "grid/input/typed_characters.h"
#include "splits/drop_down/drop_down_list.h"
#include "splits/editors/cell_editor.h"
#include "splits/editors/editor_input.h"

namespace vtl {
namespace {

struct ClipboardText {
    std::string ansi;
    /// It was copied as Unicode, and takes double-byte characters in the ANSI code page.
    bool doubleByte = false;
};

/// The text in a block of another program, which need not be terminated.
template <class Char>
std::basic_string<Char> TextIn(HANDLE block) {
    const GlobalView view{block};
    const std::basic_string_view<Char> all{reinterpret_cast<const Char*>(view.Bytes().data()),
                                           view.Bytes().size() / sizeof(Char)};
    return std::basic_string<Char>{all.substr(0, all.find(Char{}))};
}

ClipboardText ReadClipboard(HWND window) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window)) return {};
    const ScopeExit close{[] { CloseClipboard(); }};
    if (EnumClipboardFormats(0) != CF_UNICODETEXT) return {TextIn<char>(GetClipboardData(CF_TEXT))};
    const std::wstring wide = TextIn<wchar_t>(GetClipboardData(CF_UNICODETEXT));
    const std::string ansi = ToAnsi(wide);
    return {ansi, ansi.size() > wide.size()};
}

UINT FirstCharacterOf(std::string_view text) {
    const auto first = static_cast<BYTE>(text.front());
    return CharacterLength(text) == 1 ? first : MAKEWORD(text[1], first);
}

}  // namespace

LRESULT EditorInput::OnClipboardChange() {
    if (IsLockedEdit()) return 0;
    if (message_ == WM_PASTE) return OnPaste();
    return AdmitChange(0) ? PassOn() : 0;
}

LRESULT EditorInput::OnPaste() {
    const ClipboardText text = ReadClipboard(editor_.Window());
    // A list that takes characters at all takes the first, and that ends the paste.
    if (!text.ansi.empty() && list_.DropDownChar(FirstCharacterOf(text.ansi))) return 0;
    if (!AdmitChange(0)) return 0;
    if (!text.doubleByte) return PassOn();
    return editor_.CallSavedProc(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.ansi.c_str()));
}

}  // namespace vtl
