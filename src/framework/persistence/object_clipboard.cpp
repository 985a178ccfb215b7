// How an AutoObject copies itself to the clipboard and pastes from it: as its stream, under its class's format.

#include "framework/automation/auto_object.h"
#include "framework/server/class_info.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/stream.h"

namespace vtl {
namespace {

bool PutOnClipboard(CLIPFORMAT format, GlobalMemory memory) {
    if (!OpenClipboard(GetFocus())) return false;
    const ScopeExit close([] { CloseClipboard(); });
    EmptyClipboard();
    return SetClipboardData(format, memory.Get()) && memory.Detach();
}

/// A copy, so that the clipboard is free again before any property is stored.
InterfacePtr<IStream> ReadClipboard(CLIPFORMAT format) {
    if (!OpenClipboard(GetFocus())) return nullptr;
    const ScopeExit close([] { CloseClipboard(); });
    const HANDLE data = GetClipboardData(format);
    return data ? CreateMemoryStream(GlobalView(data).Bytes()) : nullptr;
}

}  // namespace

HRESULT AutoObject::CopyToClipboard() {
    const CLIPFORMAT format = GetClassInfo().GetClipboardFormat();
    if (format == 0) return E_NOTIMPL;
    const auto stream = CreateMemoryStream();
    VTL_RETURN_IF_FAILED(SaveToStream(*stream));
    const auto bytes = ReadWholeStream(*stream);
    return bytes && PutOnClipboard(format, GlobalMemory(*bytes)) ? S_OK : E_FAIL;
}

HRESULT AutoObject::PasteFromClipboard() {
    const auto stream = CanPaste() ? ReadClipboard(GetClassInfo().GetClipboardFormat()) : nullptr;
    // Any program may have put the data there.
    return stream ? LoadFromUntrustedStream(*stream) : E_FAIL;
}

bool AutoObject::CanPaste() {
    const CLIPFORMAT format = GetClassInfo().GetClipboardFormat();
    return format != 0 && IsClipboardFormatAvailable(format);
}

}  // namespace vtl
