/*
 * Turns the CF_HDROP block of a data object into a collection of names that scripts can read and
 * edit. `CreateFromDrop` is the way in: it fetches the block, has the whole list parsed, and hands
 * out a collection only if that succeeds, so a partly read list is never seen. From then on the
 * collection works on its own `names_`, and edits do not reach the dropped data. The dual
 * interface passes its calls on to the automation methods, so both kinds of caller get the same
 * behaviour.
 */
#include "objects/drag_drop/data_object_files.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "controls/server/control_class_info.h"
#include "framework/util/byte_reader.h"
#include "framework/win32/global_memory.h"
#include "framework/win32/storage_medium.h"
#include "framework/win32/text.h"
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

/// The names of a dropped file list, read in one pass. The names must start inside the block, and their list must end
/// inside it with an empty name, in the characters that the header names; else there is no list.
std::optional<std::vector<RcString>> ReadFileList(HGLOBAL block) {
    const GlobalView view(block);
    ByteReader reader(view.Bytes());
    const auto header = reader.Read<DROPFILES>();
    // `pFiles` is the offset of the names from the start of the block. One that is smaller than
    // the header would make the header's own bytes part of the first name.
    if (reader.Failed() || header.pFiles < sizeof header) return std::nullopt;
    reader.Seek(header.pFiles);
    const size_t characterSize = header.fWide ? sizeof(wchar_t) : sizeof(char);

    std::vector<RcString> names;
    std::basic_string<std::uint8_t> name;
    while (!reader.Failed()) {
        const auto character = reader.ReadBytes(characterSize);
        // Nothing left to read: the closing empty name is missing, and the list is refused below.
        if (character.empty()) break;
        // A character is zero only if all its bytes are. The wide `A` is stored as 41 00, so its
        // second byte must not end the name.
        if (std::ranges::any_of(character, [](std::uint8_t byte) { return byte != 0; })) {
            name.append(character.begin(), character.end());
            continue;
        }
        // A zero with no name before it closes the list. In `a`, 0, `b`, 0, 0 the first two zeros
        // each end a name and the third returns both. A list that begins with a zero is valid and
        // empty.
        if (name.empty()) return names;
        if (header.fWide) {
            // The name was gathered as bytes, so the character count is the size divided by that
            // of `wchar_t`: six bytes make three characters. Copying also avoids reading the bytes
            // through a `wchar_t` pointer.
            std::wstring wide(name.size() / sizeof(wchar_t), L'\0');
            std::memcpy(wide.data(), name.data(), name.size());
            names.emplace_back(ToAnsi(wide));
        } else {
            names.emplace_back(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
        }
        name.clear();
    }
    // The names found so far are dropped, because the block ended before the list did.
    return std::nullopt;
}

}  // namespace

HRESULT DataObjectFilesCollection::CreateFromDrop(AutoObject& parent, IDataObject& data,
                                                  InterfacePtr<AutoObject>& out) {
    // Keeps the data object alive while it delivers the block.
    const InterfacePtr held(&data);
    FORMATETC wanted = GlobalFormat(CF_HDROP);
    STGMEDIUM given{};
    if (FAILED(data.GetData(&wanted, &given))) return parent.SetError(error::FormatMismatch);
    const StorageMedium medium = StorageMedium::Adopt(given);
    const auto files = MakeCom<DataObjectFilesCollection>(parent);
    // A medium without a block gets the same error as an unreadable list. `out` is set only after
    // both checks, so on failure the caller's pointer is unchanged.
    if (!medium.Block() || !files->FillFromDrop(medium.Block())) return parent.SetError(error::FormatMismatch);
    out = files;
    return S_OK;
}

DataObjectFilesCollection::DataObjectFilesCollection(AutoObject& parent)
    : Collection(DataObjectFilesClassInfo(), &parent) {}

bool DataObjectFilesCollection::FillFromDrop(HGLOBAL drop) {
    auto names = ReadFileList(drop);
    // Moving the names out does not empty the optional, so `has_value` still tells whether the
    // list was read. On failure `names_` keeps its content.
    if (names) names_ = std::move(*names);
    return names.has_value();
}

HRESULT DataObjectFilesCollection::GetCurrentItem(Variant& item) {
    VTL_RETURN_IF_FAILED(CheckCurrent());
    item = names_[CurrentIndex()].View();
    return S_OK;
}

HRESULT DataObjectFilesCollection::Add(const Arguments& arguments, Variant&) {
    // Only a string is accepted, and nothing is converted: a number is a type mismatch. The new
    // name goes to the end.
    if (arguments[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    names_.push_back(arguments.Text(0));
    return S_OK;
}

HRESULT DataObjectFilesCollection::RemoveCurrent() {
    VTL_RETURN_IF_FAILED(CheckCurrent());
    // The names after the removed one move down: without index 1 of `a`, `b`, `c`, the name `c`
    // has index 1.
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

// Has to succeed before `names_` is indexed, since a vector does not check the range itself. In an
// empty collection every index fails.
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
        // The index arrives as a VARIANT of the caller's and is first brought into a `Variant` of
        // our own, which `Call` needs.
        VTL_RETURN_IF_FAILED(CoerceVariant(value, index, VT_VARIANT));
        return Call(DISPID_REMOVEITEM, value);
    });
}

// Takes the same path as a call by dispid, so argument checks and errors are the same. These
// methods return no value, so the result is dropped.
HRESULT DataObjectFilesCollection::DataObjectFilesDual::Call(DISPID method, const Variant& argument) const {
    Variant ignored;
    return owner_.InvokeMethod(method, Arguments(argument), ignored);
}

}  // namespace vtl
