#include "framework/pages/collection_item_page.h"

#include "framework/automation/coercion.h"
#include "framework/automation/collection.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

/// E_FAIL for a value that is no object; else what the object answers when it is asked for one of ours.
HRESULT ObjectInto(const Variant& value, InterfacePtr<AutoObject>& object) {
    object.Clear();
    IUnknown* const given = value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? ObjectOf(value) : nullptr;
    if (!given) return E_FAIL;
    return given->QueryInterface(IID_AutoObject, object.PutVoid());
}

HRESULT ReadLong(AutoObject& object, DISPID dispid, LONG& number) {
    Variant value;
    VTL_RETURN_IF_FAILED(object.GetProperty(dispid, value));
    Variant converted;
    VTL_RETURN_IF_FAILED(CoerceVariant(converted, value, VT_I4));
    number = converted.lVal;
    return S_OK;
}

}  // namespace

void CollectionItemPage::SetModified(bool modified) {
    PropertyPage::SetModified(modified);
    const HWND combo = Dialog() ? GetDlgItem(Dialog(), comboId_) : nullptr;
    rememberedSelection_ = modified && combo ? static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)) : -1;
}

bool CollectionItemPage::OnCommand(int code, int controlId) {
    if (controlId != comboId_) return PropertyPage::OnCommand(code, controlId);
    if (code != CBN_SELCHANGE) return false;
    const HWND combo = GetDlgItem(Dialog(), comboId_);
    const auto selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected >= 0) (void)SelectItem(static_cast<LONG>(SendMessageW(combo, CB_GETITEMDATA, selected, 0)));
    return true;
}

HRESULT CollectionItemPage::SetObject(AutoObject& object) {
    item_.Clear();
    collection_.Clear();
    Variant value;
    VTL_RETURN_IF_FAILED(object.GetProperty(collectionProperty_, value));
    VTL_RETURN_IF_FAILED(ObjectInto(value, collection_));
    VTL_RETURN_IF_FAILED(ReadLong(*collection_, collection_dispid::LowerBound, lower_));
    VTL_RETURN_IF_FAILED(ReadLong(*collection_, collection_dispid::UpperBound, upper_));

    const HWND combo = Dialog() ? GetDlgItem(Dialog(), comboId_) : nullptr;
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (LONG index = lower_; index <= upper_; ++index) {
        InterfacePtr<AutoObject> item;
        VTL_RETURN_IF_FAILED(GetItem(index - lower_, item));
        const auto entry =
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->GetUserTypeName().Text()));
        SendMessageW(combo, CB_SETITEMDATA, entry, index - lower_);
    }
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // An empty collection has no item to show; Apply then writes nothing.
    if (upper_ < lower_) return S_OK;
    return SelectItem(combo ? static_cast<LONG>(SendMessageW(combo, CB_GETITEMDATA, 0, 0)) : 0);
}

HRESULT CollectionItemPage::Apply(AutoObject&) { return item_ ? PropertyPage::Apply(*item_) : S_OK; }

void CollectionItemPage::OnPropertyApplied(DISPID) {
    if (collection_) collection_->SetModified(true);
}

HRESULT CollectionItemPage::GetItem(LONG offset, InterfacePtr<AutoObject>& item) {
    item.Clear();
    if (!collection_) return E_FAIL;
    Variant value;
    VTL_RETURN_IF_FAILED(collection_->GetIndexedProperty(DISPID_VALUE, Arguments{Variant(lower_ + offset)}, value));
    return ObjectInto(value, item);
}

HRESULT CollectionItemPage::SelectItem(LONG offset) {
    if (item_) {
        if (IsDirty()) (void)PropertyPage::Apply(*item_);
        item_.Clear();
    }
    VTL_RETURN_IF_FAILED(GetItem(offset, item_));
    return PropertyPage::SetObject(*item_);
}

}  // namespace vtl
