#pragma once

#include <utility>

#include "framework/win32/global_memory.h"

namespace vtl {

/// Owns the medium of a data transfer.
struct StorageMedium : STGMEDIUM {
    StorageMedium() : STGMEDIUM{} {}
    explicit StorageMedium(GlobalMemory block) : STGMEDIUM{} {
        tymed = TYMED_HGLOBAL;
        hGlobal = block.Detach();
    }
    StorageMedium(StorageMedium&& other) noexcept : STGMEDIUM(other.Detach()) {}
    ~StorageMedium() { ReleaseStgMedium(this); }
    StorageMedium& operator=(StorageMedium other) noexcept {
        std::swap<STGMEDIUM>(*this, other);
        return *this;
    }

    [[nodiscard]] static StorageMedium Adopt(const STGMEDIUM& medium) {
        StorageMedium adopted;
        static_cast<STGMEDIUM&>(adopted) = medium;
        return adopted;
    }
    [[nodiscard]] STGMEDIUM Detach() noexcept { return std::exchange<STGMEDIUM>(*this, STGMEDIUM{}); }

    /// Null unless the medium is global memory.
    HGLOBAL Block() const { return tymed == TYMED_HGLOBAL ? hGlobal : nullptr; }
};

/// An object's whole content in a clipboard format, as global memory.
constexpr FORMATETC GlobalFormat(CLIPFORMAT format) {
    return {.cfFormat = format, .ptd = nullptr, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_HGLOBAL};
}

}  // namespace vtl
