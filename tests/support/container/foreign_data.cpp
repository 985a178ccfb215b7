#include "support/container/foreign_data.h"

#include <shlobj.h>

#include <algorithm>

#include "framework/win32/storage_medium.h"

namespace vtl::test {
namespace {

class EndlessFormats final : public ComObject<IEnumFORMATETC> {
public:
    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        std::fill_n(formats, count, GlobalFormat(CF_BITMAP));
        if (fetched) *fetched = count;
        return S_OK;
    }
    STDMETHODIMP Skip(ULONG) override { return S_OK; }
    STDMETHODIMP Reset() override { return S_OK; }
    STDMETHODIMP Clone(IEnumFORMATETC** copy) override {
        *copy = MakeCom<EndlessFormats>().Detach();
        return S_OK;
    }
};

}  // namespace

HRESULT ForeignData::QueryGetData(FORMATETC* format) {
    return blocks_.contains(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT ForeignData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (failsToDeliver || QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    const std::string& bytes = blocks_[format->cfFormat];
    *medium = StorageMedium(GlobalMemory({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()})).Detach();
    return S_OK;
}

HRESULT ForeignData::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
    if (offersEndlessly) {
        *formats = MakeCom<EndlessFormats>().Detach();
        return S_OK;
    }
    std::vector<FORMATETC> offered;
    for (const auto& block : blocks_) offered.push_back(GlobalFormat(block.first));
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
}

InterfacePtr<ForeignData> ForeignText(std::string text) {
    return MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_TEXT, std::move(text)}});
}

InterfacePtr<ForeignData> ForeignFiles(const std::vector<std::string>& paths) {
    const DROPFILES header{.pFiles = sizeof header};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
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
    ClientToScreen(control.Window(), &point);
    constexpr DWORD Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    DWORD effect = Allowed;
    const HRESULT entered = target->DragEnter(&data, 0, {point.x, point.y}, &effect);
    if (FAILED(entered)) {
        target->DragLeave();
        return entered;
    }
    effect = Allowed;
    return target->Drop(&data, 0, {point.x, point.y}, &effect);
}

}  // namespace vtl::test
