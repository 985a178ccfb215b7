// The properties that every control has, and how a control is saved and loaded.

#include "framework/automation/font_holder.h"
#include "framework/control/control_base.h"
#include "framework/persistence/prop_section.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/stream.h"

namespace vtl {
namespace {

std::optional<LONG> ReadLong(AutoObject& source, DISPID dispid) {
    Variant value;
    if (FAILED(source.GetProperty(dispid, value)) || FAILED(value.ChangeType(VT_I4))) return std::nullopt;
    return value.lVal;
}

}  // namespace

HRESULT ControlBase::GetProperty(DISPID dispid, Variant& value) {
    if (dispid == DISPID_FORECOLOR) {
        value = static_cast<LONG>(foreColor_);
    } else if (dispid == DISPID_BACKCOLOR) {
        value = static_cast<LONG>(backColor_);
    } else if (dispid == DISPID_FONT) {
        value = font_ ? Variant(font_->GetDispatch().Get()) : Variant::Null();
    } else if (const SourceCursor* cursor = FindCursor(dispid)) {
        value = cursor->GetDataSource();
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
}

HRESULT ControlBase::StoreProperty(DISPID dispid, const Variant& value) {
    if (dispid == DISPID_FORECOLOR || dispid == DISPID_BACKCOLOR) {
        (dispid == DISPID_FORECOLOR ? foreColor_ : backColor_) = LongOf(value);
        FireViewChange();
        return S_OK;
    }
    if (dispid == DISPID_FONT) return StoreFont(ObjectOf(value));
    if (SourceCursor* cursor = FindCursor(dispid)) {
        IUnknown* source = ObjectOf(value);
        const HRESULT result = cursor->SetDataSource(source);
        return source && FAILED(result) ? result : S_OK;
    }
    if (SourceCursor* cursor = FindCursorByMember(dispid)) {
        // The member is loaded before there is any source to refresh from, so a failure is none of the caller's.
        cursor->RefreshDataMember();
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlBase::StoreFont(IUnknown* font) {
    if (const HRESULT result = FontHolder::Create(DISPID_FONT, font, this, font_); FAILED(result)) {
        return SetError(result);
    }
    OnChildChanged(DISPID_FONT, DISPID_UNKNOWN);
    return S_OK;
}

HRESULT ControlBase::InvokeMethod(DISPID, const Arguments&, Variant&) { return S_OK; }

void ControlBase::OnChildChanged(DISPID property, DISPID) {
    if (property != DISPID_FONT || !font_) return;
    font_->ReleaseHFont();
    if (RealWindow()) SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->GetHFont()), FALSE);
    FireViewChange();
}

HRESULT ControlBase::InitNew() {
    ApplyAmbientProperties();
    return S_OK;
}

HRESULT ControlBase::SaveExtraProperties(PropSection& section) {
    const SIZE extent = GetExtent();
    section.SetNamedValue(ExtentXId, ExtentXName, extent.cx);
    section.SetNamedValue(ExtentYId, ExtentYName, extent.cy);
    return S_OK;
}

HRESULT ControlBase::LoadExtraProperties(AutoObject& source) {
    const auto width = ReadLong(source, ExtentXId);
    if (!width || !CanLoadExtent()) return S_OK;
    // A saved size stands until the container places the control: one that never sizes it may still resize it. A size
    // that no window can take is damage, and leaves the size as it was.
    const SIZE extent{*width, ReadLong(source, ExtentYId).value_or(GetExtent().cy)};
    if (IsWindowExtent(extent)) ApplyExtent(extent);
    return S_OK;
}

HRESULT ControlBase::SaveToStream(IStream& stream) {
    const ScopedValue saving(saving_, true);
    OnBeforeSave();
    const HRESULT result = Guard([&] { return DispatchObject::SaveToStream(stream); });
    OnAfterSave();
    return result;
}

template <class Load>
HRESULT ControlBase::RunLoad(Load load) {
    const auto alive = KeepAlive();
    NoteContainerInitializes();
    // A load can be refused halfway, by a value that the control does not take, after it has taken others: the
    // control then goes back to what it had, and keeps the error. One that is not yet ready has taken nothing.
    InterfacePtr<IStream> before;
    const bool wasDirty = IsDirty();
    (void)TakeLoadRefusedHalfway();
    if (IsReady() && !restoringLoad_) {
        const ScopedValue keeping(savingForUndo_, true);
        before = CreateMemoryStream();
        if (FAILED(SaveToStream(*before)) || !SeekTo(*before, 0)) before.Clear();
    }
    HRESULT result = S_OK;
    {
        const ScopedValue loading(loading_, true);
        result = load();
    }
    if (FAILED(result)) {
        if (TakeLoadRefusedHalfway() && before) RestoreAfterRefusedLoad(*before, wasDirty);
        return result;
    }
    if (IsReady()) OnAfterLoad();
    return S_OK;
}

void ControlBase::RestoreAfterRefusedLoad(IStream& before, bool wasDirty) {
    const ScopedValue restoring(restoringLoad_, true);
    const auto error = Errors().GetRecord();
    if (SUCCEEDED(LoadSavedState(before))) SetModified(wasDirty);
    Errors().SetRecord(error);
}

HRESULT ControlBase::SetReady(bool ready) {
    if (ready) wasReady_ = true;
    if (!ready || !pendingProperties_) return DispatchObject::SetReady(ready);
    // The defaults come before the load, so that a load refused halfway goes back to them, as any other does.
    VTL_RETURN_IF_FAILED(InitNew());
    return RunLoad([&] { return ApplyPendingProperties(); });
}

HRESULT ControlBase::LoadFromStream(IStream& stream) {
    return RunLoad([&] { return DispatchObject::LoadFromStream(stream); });
}

HRESULT ControlBase::LoadSavedState(IStream& stream) {
    return RunLoad([&] { return DispatchObject::LoadSavedState(stream); });
}

HRESULT ControlBase::LoadOwnSnapshot(IStream& stream) {
    const ScopedValue restoring(restoringLoad_, true);
    return LoadFromStream(stream);
}

HRESULT ControlBase::LoadFromPropertyBag(IPropertyBag& bag, const RcString& prefix, IErrorLog* errorLog) {
    return RunLoad([&] { return DispatchObject::LoadFromPropertyBag(bag, prefix, errorLog); });
}

}  // namespace vtl
