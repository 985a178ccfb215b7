/*
 * Offers data as another program would and drops it on a hosted control. ForeignData hands out
 * blocks of global memory by clipboard format, and ListedFormats replaces the standard enumerator
 * when the list must be endless or start with bitmaps. DropOn then takes OLE's part, calling the
 * control's registered drop target directly.
 */
#include "support/container/foreign_data.h"

#include <shlobj.h>

#include <algorithm>

#include "framework/win32/storage_medium.h"

namespace vtl::test {
namespace {

/// Lists bitmaps, then the formats given, then, when it is endless, bitmaps for ever; it counts what it is asked.
class ListedFormats final : public ComObject<IEnumFORMATETC> {
public:
    ListedFormats(ForeignData& data, std::vector<FORMATETC> formats, bool endless)
        : data_(&data), formats_(std::move(formats)), endless_(endless) {
        // Read when the enumerator is made, so a later change to `bitmapsFirst` affects only later
        // enumerators.
        formats_.insert(formats_.begin(), static_cast<size_t>(data.bitmapsFirst), GlobalFormat(CF_BITMAP));
    }

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        ++data_->formatRequests;
        ULONG given = 0;
        // With two leading bitmaps and one text format, positions 0 and 1 give bitmaps and 2 gives
        // text; position 3 ends the list, or gives a bitmap when it is endless.
        for (; given < count && (endless_ || next_ < formats_.size()); ++given, ++next_)
            formats[given] = next_ < formats_.size() ? formats_[next_] : GlobalFormat(CF_BITMAP);
        data_->formatsHandedOut += given;
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override {
        next_ = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

private:
    // Counted, so the counters are still there if the enumerator outlives the caller's data
    // object.
    InterfacePtr<ForeignData> data_;
    std::vector<FORMATETC> formats_;
    bool endless_;
    size_t next_ = 0;
};

}  // namespace

HRESULT ForeignData::QueryGetData(FORMATETC* format) {
    // Only the clipboard format is compared; the medium and aspect asked for are ignored.
    return blocks_.contains(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT ForeignData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    // QueryGetData does not look at `failsToDeliver`, so such an object still promises a format
    // that it then refuses to hand over.
    if (failsToDeliver || QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // The check above ensures the block exists, so the lookup never adds an empty one.
    const std::string& bytes = blocks_[format->cfFormat];
    *medium = StorageMedium(GlobalMemory({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()})).Detach();
    return S_OK;
}

HRESULT ForeignData::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
    std::vector<FORMATETC> offered;
    for (const auto& block : blocks_) offered.push_back(GlobalFormat(block.first));
    if (offersEndlessly || bitmapsFirst > 0) {
        *formats = MakeCom<ListedFormats>(*this, std::move(offered), offersEndlessly).Detach();
        return S_OK;
    }
    // This enumerator leaves `formatRequests` and `formatsHandedOut` untouched.
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
}

InterfacePtr<ForeignData> ForeignText(std::string text) {
    return MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_TEXT, std::move(text)}});
}

InterfacePtr<ForeignData> ForeignFiles(const std::vector<std::string>& paths) {
    // `pFiles` is the offset of the list, which follows the header directly. `fWide` stays zero,
    // so the paths are read as ANSI.
    const DROPFILES header{.pFiles = sizeof header};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    // Each path ends in a null and one more closes the list: "a" and "b" become a, null, b, null,
    // null.
    for (const std::string& path : paths) block += path + '\0';
    return MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_HDROP, block + '\0'}});
}

InterfacePtr<IDropTarget> DropTargetOf(const HostedControl& control) {
    return InterfacePtr(static_cast<IDropTarget*>(GetPropA(control.Window(), "OleDropTargetInterface")));
}

HRESULT DropOn(const HostedControl& control, IDataObject& data) {
    const auto target = DropTargetOf(control);
    if (!target) return E_UNEXPECTED;
    POINT point{8, 8};
    // Drop targets expect screen coordinates.
    ClientToScreen(control.Window(), &point);
    constexpr DWORD Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    DWORD effect = Allowed;
    const HRESULT entered = target->DragEnter(&data, 0, {point.x, point.y}, &effect);
    if (FAILED(entered)) {
        target->DragLeave();
        return entered;
    }
    // DragEnter has overwritten the effect with its own choice, so the full offer is restored
    // before Drop.
    effect = Allowed;
    return target->Drop(&data, 0, {point.x, point.y}, &effect);
}

}  // namespace vtl::test
