/*
 * Shows an OLE data object to scripts, with its text, a test for formats and its dropped files.
 * Calls come in by dispid or through the dual interface, and both ways lead to the same private
 * methods. Reading goes to `wrapped_`, whoever made it, while changes need `writable_`, which only
 * the object for a drag's source has. Text is stored and read as CF_TEXT.
 */
#include "objects/drag_drop/data_object.h"

#include <algorithm>

#include "controls/server/control_class_info.h"
#include "objects/drag_drop/data_object_files.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace member = dispid::data_object;

/// What `GetData` takes for CF_TEXT too.
constexpr short DefaultFormat = 0;

constexpr PropTableEntry DataObjectProperties[] = {Property(member::Files).Type(VT_DISPATCH).Indexed()};

ClassInfo& DataObjectClassInfo() {
    static ClassInfo classInfo({
        .library = ServerTypeLibrary(),
        .userTypeName = "Quentara Vantle DataObject",
        .shortTypeName = "Vantle List DataObject",
        .className = "VantleListDataObject",
        .defaultInterface = iid::DataObject,
        .properties = DataObjectProperties,
    });
    return classInfo;
}

// `held` keeps the data object alive during the call, even if its owner lets go of it meanwhile.
// `medium` takes over what was delivered only after success, so a failure leaves it as it was.
HRESULT FetchMedium(IDataObject& data, CLIPFORMAT format, StorageMedium& medium) {
    const InterfacePtr held(&data);
    FORMATETC wanted = GlobalFormat(format);
    STGMEDIUM given{};
    VTL_RETURN_IF_FAILED(data.GetData(&wanted, &given));
    medium = StorageMedium::Adopt(given);
    return S_OK;
}

// Whatever is not a 16-bit or 32-bit integer means text, an omitted format or a string included.
// Of the integers only CF_TEXT, which is 1, does; 0 does not, though `GetData` accepts it.
bool MeansText(const Variant& format) {
    return (format.vt != VT_I2 && format.vt != VT_I4) || LongOf(format) == CF_TEXT;
}

}  // namespace

HRESULT ReadTransferredText(IDataObject& data, Variant& text) {
    StorageMedium medium;
    VTL_RETURN_IF_FAILED(FetchMedium(data, CF_TEXT, medium));
    const GlobalView view(medium.Block());
    const auto bytes = view.Bytes();
    // No bytes at all is an error, whereas a block that holds just a zero byte gives an empty
    // text. The text ends at the first zero: `a`, `b`, 0, `x` is read as "ab".
    if (bytes.empty()) return E_UNEXPECTED;
    // Another program's text may lack its terminator.
    text = std::string(bytes.begin(), std::ranges::find(bytes, 0));
    return S_OK;
}

DataObjectObject::DataObjectObject(AutoObject& control)
    : DispatchObject(DataObjectClassInfo(), &control), writable_(MakeCom<FormatDataObject>()), wrapped_(writable_) {}

DataObjectObject::DataObjectObject(AutoObject& control, IDataObject& data)
    : DispatchObject(DataObjectClassInfo(), &control), wrapped_(&data) {}

// OLE gets the wrapped object's own IDataObject, so the pointer belongs to that object's identity
// and not to this one's. A null `out` is left to the base class.
HRESULT DataObjectObject::QueryInterface(REFIID iid, void** out) {
    return iid == IID_IDataObject && out ? wrapped_->QueryInterface(iid, out)
                                         : DispatchObject::QueryInterface(iid, out);
}

// IDispatch and the dual interface are one pointer, so late and early bound callers reach the same
// code. Connection points are denied, whatever the base class would answer.
IUnknown* DataObjectObject::FindInterface(REFIID iid) {
    if (iid == IID_IDispatch || iid == iid::DataObject) return &dual_;
    return iid == IID_IConnectionPointContainer ? nullptr : DispatchObject::FindInterface(iid);
}

HRESULT DataObjectObject::GetProperty(DISPID dispid, Variant& value) {
    return dispid == member::Files ? GetFiles(value) : DispatchObject::GetProperty(dispid, value);
}

HRESULT DataObjectObject::InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) {
    switch (dispid) {
        case member::Clear: return Clear();
        case member::GetData: return GetData(static_cast<short>(arguments.Long(0)), result);
        case member::GetFormat: return GetFormat(static_cast<short>(arguments.Long(0)), result);
        // An omitted format is passed on as a missing argument, which `SetData` takes to mean
        // text.
        case member::SetData: return SetData(arguments.Omitted(0) ? Variant::Missing() : arguments[0], arguments[1]);
        default: return DispatchObject::InvokeMethod(dispid, arguments, result);
    }
}

HRESULT DataObjectObject::Clear() {
    // What OLE has delivered to a target cannot be changed, so there the call is refused.
    if (!writable_) return E_NOTIMPL;
    writable_->Clear();
    return S_OK;
}

HRESULT DataObjectObject::GetFiles(Variant& files) {
    // A failure leaves `files_` null, and the next read tries again. After a success the same
    // collection is returned each time, so names that a script adds or removes stay that way.
    if (!files_) VTL_RETURN_IF_FAILED(DataObjectFilesCollection::CreateFromDrop(*this, *wrapped_, files_));
    files = files_.As<IDispatch>().Get();
    return S_OK;
}

HRESULT DataObjectObject::GetData(short format, Variant& text) const {
    // Other formats fail here without the source being asked, even if `GetFormat` reports them as
    // offered.
    return format == DefaultFormat || format == CF_TEXT ? ReadTransferredText(*wrapped_, text) : E_UNEXPECTED;
}

HRESULT DataObjectObject::GetFormat(short format, Variant& offered) const {
    FORMATETC wanted = GlobalFormat(static_cast<CLIPFORMAT>(format));
    // The temporary pointer holds the object during the call. Only S_OK counts as offered: S_FALSE
    // is a success code too, but gives false.
    const HRESULT answer = InterfacePtr(wrapped_)->QueryGetData(&wanted);
    offered = answer == S_OK;
    // A refusal is the call's result: a script learns why the format is not there.
    return answer;
}

HRESULT DataObjectObject::SetData(const VARIANT& value, const VARIANT& format) {
    if (!writable_) return E_NOTIMPL;
    Variant given;
    // `given` first holds the format and then the value. The format is checked first, so a wrong
    // one fails even when there is no value to store.
    VTL_RETURN_IF_FAILED(CoerceVariant(given, format, VT_VARIANT));
    if (!MeansText(given)) return E_INVALIDARG;

    VTL_RETURN_IF_FAILED(CoerceVariant(given, value, VT_VARIANT));
    // An empty value succeeds and leaves the stored text as it is; `Clear` is what removes it.
    if (given.IsEmpty()) return S_OK;
    VTL_RETURN_IF_FAILED(given.ChangeType(VT_BSTR));

    const RcString text = TextOf(given);
    // One byte more than the length, for the terminator that CF_TEXT requires: "abc" takes four
    // bytes.
    StorageMedium medium(GlobalMemory({reinterpret_cast<const std::uint8_t*>(text.Text()), text.Length() + 1}));
    FORMATETC textFormat = GlobalFormat(CF_TEXT);
    // FALSE means that the caller keeps the medium, so `medium` still owns the block after the
    // call.
    return writable_->SetData(&textFormat, &medium, FALSE);
}

HRESULT DataObjectObject::DataObjectDual::get_Files(DataObjectFiles** out) {
    return Answer(out, [&](Variant& files) { return owner_.GetFiles(files); });
}

HRESULT DataObjectObject::DataObjectDual::GetData(short format, VARIANT* out) {
    return Answer(out, [&](Variant& text) { return owner_.GetData(format, text); });
}

HRESULT DataObjectObject::DataObjectDual::GetFormat(short format, VARIANT_BOOL* out) {
    return Answer(out, [&](Variant& offered) { return owner_.GetFormat(format, offered); });
}

HRESULT DataObjectObject::DataObjectDual::SetData(VARIANT value, VARIANT format) {
    return Guard([&] { return owner_.SetData(value, format); });
}

}  // namespace vtl
