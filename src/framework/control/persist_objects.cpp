// The interfaces through which a container saves and loads a control.

#include "framework/control/control_interfaces.h"

namespace vtl {
namespace {

/// A save that failed leaves the control dirty.
HRESULT AfterSave(ControlBase& control, HRESULT result, BOOL clearDirty) {
    if (SUCCEEDED(result) && clearDirty) control.SetModified(false);
    return result;
}

}  // namespace

HRESULT CtPersistStorage::IsDirty() {
    return Run([&] { return handler_.Call(&IPersistStorage::IsDirty) == S_OK || owner_.IsDirty() ? S_OK : S_FALSE; });
}

HRESULT CtPersistStorage::InitNew(IStorage* storage) {
    if (!storage) return E_POINTER;
    owner_.NoteContainerInitializes();
    return handler_.Call(&IPersistStorage::InitNew, storage);
}

HRESULT CtPersistStorage::Load(IStorage* storage) {
    if (!storage) return E_POINTER;
    return Run([&] {
        VTL_RETURN_IF_FAILED(owner_.LoadFromStorage(*storage));
        return handler_.Call(&IPersistStorage::Load, storage);
    });
}

HRESULT CtPersistStorage::Save(IStorage* storage, BOOL sameAsLoad) {
    if (!storage) return E_POINTER;
    return Run([&] {
        if (sameAsLoad && !owner_.IsDirty()) return S_OK;
        VTL_RETURN_IF_FAILED(AfterSave(owner_, owner_.SaveToStorage(*storage), sameAsLoad));
        return handler_.Call(&IPersistStorage::Save, storage, sameAsLoad);
    });
}

HRESULT CtPersistStorage::SaveCompleted(IStorage* storage) {
    return handler_.Call(&IPersistStorage::SaveCompleted, storage);
}

HRESULT CtPersistStorage::HandsOffStorage() { return handler_.Call(&IPersistStorage::HandsOffStorage); }

HRESULT CtPersistStream::Load(IStream* stream) {
    return stream ? Run([&] { return owner_.LoadFromStream(*stream); }) : E_POINTER;
}

HRESULT CtPersistStream::Save(IStream* stream, BOOL clearDirty) {
    return stream ? Run([&] { return AfterSave(owner_, owner_.SaveToStream(*stream), clearDirty); }) : E_POINTER;
}

HRESULT CtPersistPropertyBag::Load(IPropertyBag* bag, IErrorLog* errorLog) {
    return bag ? Run([&] { return owner_.LoadFromPropertyBag(*bag, {}, errorLog); }) : E_POINTER;
}

HRESULT CtPersistPropertyBag::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    return bag ? Run([&] { return AfterSave(owner_, owner_.SaveToPropertyBag(*bag, {}), clearDirty); }) : E_POINTER;
}

}  // namespace vtl
