#include "objects/drag_drop/data_object_files.h"

#include <shellapi.h>
#include <shlobj.h>

#include "controls/server/control_class_info.h"
#include "framework/util/byte_reader.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/storage_medium.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& DataObjectFilesClassInfo() {
    static ClassInfo classInfo({
        .library = ServerTypeLibrary(),
        .userTypeName = "Quentara Vantle Files Collection",
        .shortTypeName = "Files",
        .className = "VantleListFiles",
        .defaultInterface = iid::DataObjectFiles,
    });
    return classInfo;
}

/// DragQueryFile believes the block: the names must start inside it, and their list must end inside it with an
/// empty name, in the characters that the header names.
bool HoldsWholeFileList(HGLOBAL block) {
    const GlobalView view(block);
    ByteReader reader(view.Bytes());
    const auto header = reader.Read<DROPFILES>();
    if (reader.Failed() || header.pFiles < sizeof header) return false;
    reader.Seek(header.pFiles);
    const size_t characterSize = header.fWide ? sizeof(wchar_t) : sizeof(char);
    for (bool atNameStart = true; !reader.Failed();) {
        const auto character = reader.ReadBytes(characterSize);
        const bool ends =
            !character.empty() && std::ranges::all_of(character, [](std::uint8_t byte) { return byte == 0; });
        if (ends && atNameStart) return true;
        atNameStart = ends;
    }
    return false;
}

}  // namespace

HRESULT DataObjectFilesCollection::CreateFromDrop(AutoObject& parent, IDataObject& data,
                                                  InterfacePtr<AutoObject>& out) {
    const InterfacePtr held(&data);
    FORMATETC wanted = GlobalFormat(CF_HDROP);
    STGMEDIUM given{};
    if (FAILED(data.GetData(&wanted, &given))) return parent.SetError(error::FormatMismatch);
    const StorageMedium medium = StorageMedium::Adopt(given);
    if (!medium.Block() || !HoldsWholeFileList(medium.Block())) return parent.SetError(error::FormatMismatch);

    const auto files = MakeCom<DataObjectFilesCollection>(parent);
    files->FillFromDrop(static_cast<HDROP>(medium.Block()));
    out = files;
    return S_OK;
}

DataObjectFilesCollection::DataObjectFilesCollection(AutoObject& parent)
    : Collection(DataObjectFilesClassInfo(), &parent) {}

void DataObjectFilesCollection::FillFromDrop(HDROP drop) {
    constexpr UINT AskForCount = 0xFFFFFFFF;
    std::vector<RcString> names(DragQueryFileA(drop, AskForCount, nullptr, 0));
    for (UINT index = 0; index < names.size(); ++index) {
        // The length of a wide name is in characters, each of which may take two bytes.
        std::string name(2 * DragQueryFileA(drop, index, nullptr, 0) + 1, '\0');
        DragQueryFileA(drop, index, name.data(), static_cast<UINT>(name.size()));
        names[index] = name;
    }
    names_ = std::move(names);
}

HRESULT DataObjectFilesCollection::GetCurrentItem(Variant& item) {
    VTL_RETURN_IF_FAILED(CheckCurrent());
    item = names_[CurrentIndex()].View();
    return S_OK;
}

HRESULT DataObjectFilesCollection::Add(const Arguments& arguments, Variant&) {
    if (arguments[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    names_.push_back(arguments.Text(0));
    return S_OK;
}

HRESULT DataObjectFilesCollection::RemoveCurrent() {
    VTL_RETURN_IF_FAILED(CheckCurrent());
    names_.erase(names_.begin() + CurrentIndex());
    return S_OK;
}

HRESULT DataObjectFilesCollection::Clear() {
    names_.clear();
    return S_OK;
}

IUnknown* DataObjectFilesCollection::FindInterface(REFIID iid) {
    if (iid == IID_IDispatch || iid == iid::DataObjectFiles) return &dual_;
    return iid == IID_IConnectionPointContainer ? nullptr : Collection::FindInterface(iid);
}

HRESULT DataObjectFilesCollection::CheckCurrent() {
    return CurrentIndex() >= 0 && CurrentIndex() < GetCount() ? S_OK : SetError(error::InvalidIndex);
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::get_Count(long* out) {
    return Answer(out, [&](Variant& count) { return owner_.GetProperty(collection_dispid::Count, count); });
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::get_NewEnum(IUnknown** out) {
    return Answer(out, [&](Variant& walker) { return owner_.GetProperty(DISPID_NEWENUM, walker); });
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::get_Item(long index, BSTR* out) {
    return Answer(out, [&](Variant& name) { return owner_.GetIndexedProperty(DISPID_VALUE, Arguments(index), name); });
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::Add(BSTR name) {
    return Guard([&] { return Call(DISPID_ADDITEM, BstrView(name)); });
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::Remove(VARIANT index) {
    return Guard([&] {
        Variant value;
        VTL_RETURN_IF_FAILED(CoerceVariant(value, index, VT_VARIANT));
        return Call(DISPID_REMOVEITEM, value);
    });
}

HRESULT DataObjectFilesCollection::DataObjectFilesDual::Call(DISPID method, const Variant& argument) const {
    Variant ignored;
    return owner_.InvokeMethod(method, Arguments(argument), ignored);
}

}  // namespace vtl
