// How an AutoObject saves itself to streams, storages, property bags and transfer media, and loads from them.

#include "framework/persistence/prop_set.h"
#include "framework/server/class_info.h"
#include "framework/win32/guard.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/stream.h"

namespace vtl {
namespace {

// Structured storage opens a stream inside a storage only with exclusive sharing, so both modes
// ask for it.
constexpr DWORD CreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD ReadMode = STGM_SHARE_EXCLUSIVE | STGM_READ;

HRESULT CreateMemoryStorage(InterfacePtr<IStorage>& storage) {
    InterfacePtr<ILockBytes> memory;
    // TRUE makes the lock bytes free their memory with their last reference. The storage holds a
    // reference of its own, so `memory` may go at the end of this function.
    VTL_RETURN_IF_FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Put()));
    return StgCreateDocfileOnILockBytes(memory.Get(), CreateMode, 0, storage.Put());
}

HRESULT SaveToSuppliedMedium(AutoObject& object, DWORD kind, const STGMEDIUM& medium) {
    // The caller owns this medium and has fixed its kind, so another kind is refused, not
    // converted. The medium is filled in place and its fields stay as they are.
    if (medium.tymed != kind) return DV_E_TYMED;
    if (kind == TYMED_ISTORAGE) return medium.pstg ? object.SaveToStorage(*medium.pstg) : E_POINTER;
    return medium.pstm ? object.SaveToStream(*medium.pstm) : E_POINTER;
}

// The medium is touched only after the save has succeeded. On a failure it is as the caller passed
// it, and the new storage or stream is released here.
HRESULT SaveToNewMedium(AutoObject& object, DWORD kind, STGMEDIUM& medium) {
    if (kind == TYMED_ISTORAGE) {
        InterfacePtr<IStorage> storage;
        VTL_RETURN_IF_FAILED(CreateMemoryStorage(storage));
        VTL_RETURN_IF_FAILED(object.SaveToStorage(*storage));
        medium.pstg = storage.Detach();
    } else {
        auto stream = CreateMemoryStream();
        VTL_RETURN_IF_FAILED(object.SaveToStream(*stream));
        // The receiver reads from where the stream stands.
        if (!SeekTo(*stream, 0)) return STG_E_SEEKERROR;
        medium.pstm = stream.Detach();
    }
    medium.tymed = kind;
    // With no release object, ReleaseStgMedium releases the pointer itself, which is the reference
    // that Detach gave up.
    medium.pUnkForRelease = nullptr;
    return S_OK;
}

}  // namespace

// Copies the properties into a fresh set that bears this object's class, then lets `write` store
// the set. If a property cannot be copied, `write` is not called and the destination stays
// untouched.
template <class Write>
HRESULT AutoObject::SavePropertySet(bool forBag, Write write) {
    // A script can put an object into one of its own properties, and such a circle has no stored form.
    if (beingSaved_) return STG_E_WRITEFAULT;
    // Reset on every way out. If A holds B and B holds A, the second visit to A finds the flag set
    // and is refused.
    const ScopedValue saving(beingSaved_, true);

    const auto set = MakeCom<PropSet>(GetClassInfo().GetGuid(GuidKind::Class));
    HRESULT result = set->CopyProperties(this, forBag);
    if (SUCCEEDED(result)) result = write(*set);
    return TakeError(result, set.Get());
}

HRESULT AutoObject::SaveToStream(IStream& stream) {
    return SavePropertySet(false, [&](const PropSet& set) { return set.Save(stream); });
}

HRESULT AutoObject::SaveToPropertyBag(IPropertyBag& bag, const RcString& prefix) {
    // The object goes along with its set because the bag writer looks up the declared members in
    // the object's class.
    return SavePropertySet(true, [&](const PropSet& set) { return set.SaveToPropertyBag(bag, *this, prefix); });
}

HRESULT AutoObject::SaveToStorage(IStorage& storage) {
    InterfacePtr<IStream> stream;
    // LoadFromStorage opens the stream by this same name. The create flag replaces a stream left
    // by an earlier save.
    VTL_RETURN_IF_FAILED(storage.CreateStream(ContentsStreamName, CreateMode, 0, 0, stream.Put()));
    return stream ? SaveToStream(*stream) : E_FAIL;
}

HRESULT AutoObject::SaveToMedium(const FORMATETC& format, STGMEDIUM& medium) {
    // Storage wins when the format allows both: 4 | 8 = 12 gives TYMED_ISTORAGE. Without that bit,
    // the stream is used.
    const DWORD kind = format.tymed & TYMED_ISTORAGE ? TYMED_ISTORAGE : TYMED_ISTREAM;
    // TYMED_NULL means that the caller supplies no medium and takes over a new one.
    return medium.tymed == TYMED_NULL ? SaveToNewMedium(*this, kind, medium)
                                      : SaveToSuppliedMedium(*this, kind, medium);
}

// Safety options that are set override the object's own trust, so a load cannot raise it while
// they are in force.
DataTrust AutoObject::GetDataTrust() const { return SafetyOptions() != 0 ? DataTrust::Untrusted : dataTrust_; }

HRESULT AutoObject::LoadFromUntrustedStream(IStream& stream) {
    // Keeps the object alive through the load. Declared before `distrust`, it is released after
    // the old trust has been written back into the object.
    const InterfacePtr self(this);
    const ScopedValue distrust(dataTrust_, DataTrust::Untrusted);
    return LoadFromStream(stream);
}

HRESULT AutoObject::LoadFromStream(IStream& stream) {
    const auto set = MakeCom<PropSet>();
    // The whole stream is read into the set first, so a stream that cannot be read leaves the
    // object's properties as they were.
    const HRESULT result = set->Load(stream, GetDataTrust());
    return FAILED(result) ? TakeError(result, set.Get()) : ApplyLoadedSet(*set, false);
}

// Differs from LoadFromStream only in passing true for `useDefaults`.
HRESULT AutoObject::LoadSavedState(IStream& stream) {
    const auto set = MakeCom<PropSet>();
    const HRESULT result = set->Load(stream, GetDataTrust());
    return FAILED(result) ? TakeError(result, set.Get()) : ApplyLoadedSet(*set, true);
}

HRESULT AutoObject::LoadFromPropertyBag(IPropertyBag& bag, const RcString& prefix, IErrorLog* errorLog) {
    InterfacePtr<ITypeInfo> type;
    // A property bag cannot list its entries, so the default interface has to say which names to
    // ask for.
    VTL_RETURN_IF_FAILED(LoadTypeInfo(LOCALE_NEUTRAL, GetClassInfo().GetGuid(GuidKind::DefaultInterface), type.Put()));
    const auto set = MakeCom<PropSet>();
    const HRESULT result = set->LoadFromPropertyBag(bag, *type, prefix, errorLog, GetDataTrust());
    // A save to a bag leaves out values equal to their defaults, which is why `useDefaults` is
    // true here.
    return FAILED(result) ? TakeError(result, set.Get()) : ApplyLoadedSet(*set, true);
}

HRESULT AutoObject::ApplyLoadedSet(AutoObject& set, bool useDefaults) {
    // Until the object is ready, the set is only kept for later. S_OK then means that the data was
    // read, not that the properties have it.
    if (!IsReady()) {
        pendingProperties_.Assign(&set);
        return S_OK;
    }
    if (const HRESULT copied = CopyProperties(&set, useDefaults); FAILED(copied)) {
        // Some properties may already have their new values at this point, and nothing here takes
        // them back; the flag records that.
        loadRefusedHalfway_ = true;
        return copied;
    }
    // Setting the properties can mark the object as changed, although it now matches what was
    // stored.
    SetModified(false);
    return S_OK;
}

HRESULT AutoObject::LoadFromStorage(IStorage& storage) {
    InterfacePtr<IStream> stream;
    VTL_RETURN_IF_FAILED(storage.OpenStream(ContentsStreamName, nullptr, ReadMode, 0, stream.Put()));
    return stream ? LoadFromStream(*stream) : E_FAIL;
}

HRESULT AutoObject::LoadFromMedium(const FORMATETC&, const STGMEDIUM& medium) {
    // The medium's actual kind decides, not the format. The medium stays the caller's to release.
    switch (medium.tymed) {
        case TYMED_ISTREAM: return medium.pstm ? LoadFromStream(*medium.pstm) : E_POINTER;
        case TYMED_ISTORAGE: return medium.pstg ? LoadFromStorage(*medium.pstg) : E_POINTER;
        default: return DV_E_FORMATETC;
    }
}

}  // namespace vtl
