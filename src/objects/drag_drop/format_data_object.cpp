/*
 * Holds at most one block of text for a drag and hands it to OLE. Storing and fetching both pass
 * the same format check before they touch the block. The enumerator lists the single text format
 * whether or not any text is present, and works apart from the stored data.
 */
#include "objects/drag_drop/format_data_object.h"

#include "framework/win32/guard.h"

namespace vtl {
namespace {

constexpr FORMATETC TextFormat = GlobalFormat(CF_TEXT);

/// Nothing for a block that is null, empty or cannot be locked.
GlobalMemory CopyGlobalMemory(HGLOBAL source) {
    const GlobalView view(source);
    return view.Bytes().empty() ? GlobalMemory() : GlobalMemory(view.Bytes());
}

/// Walks a list whose only entry is the text format.
class FormatEtcEnum final : public ComObject<IEnumFORMATETC> {
public:
    FormatEtcEnum(IDataObject& owner, bool atEnd) : owner_(&owner), atEnd_(atEnd) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        // Whoever holds only the enumerator can reach the data object through it.
        return iid == IID_IDataObject ? owner_->QueryInterface(iid, out) : ComObject::QueryInterface(iid, out);
    }

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (count > 0 && !formats) return E_POINTER;
        const ULONG passed = Advance(count);
        // No more than one entry is ever written, whatever `count` says. From the start, a request
        // for 5 writes one, reports 1 and answers S_FALSE; the next request writes none.
        if (passed > 0) *formats = TextFormat;
        if (fetched) *fetched = passed;
        return passed == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override { return Advance(count) == count ? S_OK : S_FALSE; }

    STDMETHODIMP Reset() override {
        atEnd_ = false;
        return S_OK;
    }

    // The clone takes over the position, so one made at the end has nothing left to list until it
    // is reset.
    STDMETHODIMP Clone(IEnumFORMATETC** out) override { return Create(*owner_, atEnd_, out); }

    static HRESULT Create(IDataObject& owner, bool atEnd, IEnumFORMATETC** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return Guard([&] { return MakeCom<FormatEtcEnum>(owner, atEnd).CopyTo(out); });
    }

private:
    /// Answers how many entries were passed.
    ULONG Advance(ULONG count) { return count > 0 && !std::exchange(atEnd_, true) ? 1 : 0; }

    // Counted, so the data object lives at least as long as an enumerator over it.
    const InterfacePtr<IDataObject> owner_;
    bool atEnd_;
};

}  // namespace

HRESULT FormatDataObject::QueryGetData(FORMATETC* format) {
    if (!format) return DV_E_FORMATETC;
    // The order of the tests decides the error: a format with both a wrong index and a wrong
    // medium gets DV_E_LINDEX.
    if (format->lindex != TextFormat.lindex) return DV_E_LINDEX;
    if (format->dwAspect != TextFormat.dwAspect) return DV_E_DVASPECT;
    if (format->tymed != TextFormat.tymed) return DV_E_TYMED;
    return format->cfFormat == TextFormat.cfFormat && !format->ptd ? S_OK : E_INVALIDARG;
}

HRESULT FormatDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    VTL_RETURN_IF_FAILED(QueryGetData(format));
    if (!medium) return E_POINTER;
    *medium = {};
    return Guard([&] {
        // The receiver gets a block of its own to free, and the stored one stays for the next
        // request.
        if (text_.Block()) *medium = StorageMedium(CopyGlobalMemory(text_.Block())).Detach();
        return S_OK;
    });
}

HRESULT FormatDataObject::GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) {
    if (!format || !canonical) return E_POINTER;
    *canonical = *format;
    // Device and medium are replaced before the check, so the request is judged by its clipboard
    // format, aspect and index alone.
    canonical->ptd = nullptr;
    canonical->tymed = TYMED_HGLOBAL;
    VTL_RETURN_IF_FAILED(QueryGetData(canonical));
    return DATA_S_SAMEFORMATETC;
}

HRESULT FormatDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    VTL_RETURN_IF_FAILED(QueryGetData(format));
    if (!medium || medium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
    // The old text goes before the new block is examined, so a null block or a failed copy leaves
    // the object empty instead of holding stale text.
    Clear();
    if (!medium->hGlobal) return E_UNEXPECTED;
    return Guard([&] {
        // With `release` the object takes over the caller's block itself; without it the caller
        // keeps that block and a copy is stored.
        text_ = release ? StorageMedium::Adopt(*medium) : StorageMedium(CopyGlobalMemory(medium->hGlobal));
        return text_.Block() ? S_OK : E_UNEXPECTED;
    });
}

HRESULT FormatDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** out) {
    return FormatEtcEnum::Create(*this, false, out);
}

}  // namespace vtl
