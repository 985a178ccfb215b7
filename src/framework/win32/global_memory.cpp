#include "framework/win32/global_memory.h"

#include <algorithm>
#include <new>

namespace vtl {

GlobalView::GlobalView(HGLOBAL handle) : handle_(handle) {
    if (void* start = handle ? GlobalLock(handle) : nullptr) {
        bytes_ = {static_cast<std::uint8_t*>(start), GlobalSize(handle)};
    }
}

GlobalView::~GlobalView() {
    if (bytes_.data()) GlobalUnlock(handle_);
}

GlobalMemory::GlobalMemory(size_t size) : handle_(GlobalAlloc(GHND, size)) {
    if (!handle_) throw std::bad_alloc();
}

GlobalMemory::GlobalMemory(std::span<const std::uint8_t> bytes) : GlobalMemory(bytes.size()) {
    std::ranges::copy(bytes, GlobalView(handle_).Bytes().begin());
}

GlobalMemory GlobalMemory::Adopt(HGLOBAL handle) {
    GlobalMemory adopted;
    adopted.handle_ = handle;
    return adopted;
}

}  // namespace vtl
