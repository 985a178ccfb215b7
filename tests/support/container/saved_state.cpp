/*
 * Saves objects to media in memory and loads them again. Each save helper makes its medium, asks
 * the object for the matching persistence interface and returns the medium or its bytes, throwing
 * when a step fails. The `LoadFrom` overloads hand back the HRESULT of the load itself, but still
 * throw when the interface is missing. `PropertyBag` serves as both bag and error log, and can be
 * told to refuse certain writes.
 */
#include "support/container/saved_state.h"

#include "framework/win32/global_memory.h"
#include "framework/win32/guard.h"
#include "framework/win32/text.h"

namespace vtl::test {
namespace {

template <class Interface>
InterfacePtr<Interface> Needed(IUnknown* object) {
    auto found = Query<Interface>(object);
    Require(found ? S_OK : E_NOINTERFACE, "asking for a persistence interface");
    return found;
}

// The lock bytes are kept beside the storage because `SaveToStorageBytes` reads the finished file
// from them.
struct StorageInMemory {
    InterfacePtr<ILockBytes> memory;
    InterfacePtr<IStorage> storage;
};

StorageInMemory MakeStorageInMemory() {
    StorageInMemory made;
    // TRUE lets the lock bytes free their global memory on the last release.
    Require(CreateILockBytesOnHGlobal(nullptr, TRUE, made.memory.Put()), "making memory for a storage");
    Require(StgCreateDocfileOnILockBytes(made.memory.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         made.storage.Put()),
            "making a storage");
    return made;
}

void SaveInto(IUnknown* object, IStorage& storage) {
    const auto persist = Needed<IPersistStorage>(object);
    // FALSE says that this is not the storage from which the object was loaded.
    Require(persist->Save(&storage, FALSE), "saving to a storage");
    // Ends the state in which the object may not write to its storage, which Save began; null
    // means that it was given no new storage to keep.
    persist->SaveCompleted(nullptr);
}

}  // namespace

HRESULT PropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    return Guard([&] {
        const auto entry = entries.find(ToAnsi(name));
        // A missing entry is reported as an error, and the caller's value stays as it was.
        if (entry == entries.end()) return E_INVALIDARG;
        Variant copy(entry->second);
        // The type already in `value` is a request: an entry "12" asked for as VT_I4 comes back as
        // the number 12, while VT_EMPTY accepts the stored type. Converting a copy leaves the
        // entry unchanged.
        if (value->vt != VT_EMPTY) VTL_RETURN_IF_FAILED(copy.ChangeType(value->vt));
        *value = copy.Detach();
        return S_OK;
    });
}

HRESULT PropertyBag::Write(LPCOLESTR name, VARIANT* value) {
    return Guard([&] {
        // Both refusals come before the assignment, so a refused write leaves any earlier entry of
        // that name in place.
        if (ToAnsi(name) == refusedName) return E_FAIL;
        if (!refusedText.empty() && value->vt == VT_BSTR && ToAnsi(BstrView(value->bstrVal)) == refusedText) {
            return E_FAIL;
        }
        Variant copy(*value);
        if (storesText) VTL_RETURN_IF_FAILED(copy.ChangeType(VT_BSTR));
        // Writing the same name again replaces the earlier value.
        entries[ToAnsi(name)] = std::move(copy);
        return S_OK;
    });
}

HRESULT PropertyBag::AddError(LPCOLESTR, EXCEPINFO* error) {
    return Guard([&] {
        errors.push_back(ToAnsi(BstrView(error->bstrDescription)));
        return S_OK;
    });
}

InterfacePtr<IStream> MakeStream(std::span<const std::uint8_t> bytes) {
    InterfacePtr<IStream> stream;
    Require(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), "making a stream");
    if (!bytes.empty())
        Require(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), "filling a stream");
    // Writing has left the position behind the last byte; without the rewind a reader would find
    // nothing.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return stream;
}

Bytes BytesOf(IStream& stream) {
    ULARGE_INTEGER size{};
    // Seeking to the end yields the size, and the next line rewinds so that the whole stream is
    // read. Afterwards the position is at the end again.
    stream.Seek({}, STREAM_SEEK_END, &size);
    stream.Seek({}, STREAM_SEEK_SET, nullptr);
    Bytes bytes(size.LowPart);
    if (!bytes.empty()) Require(stream.Read(bytes.data(), size.LowPart, nullptr), "reading a stream");
    return bytes;
}

InterfacePtr<IStorage> MakeStorage() { return MakeStorageInMemory().storage; }

Bytes SaveToBytes(IUnknown* object) {
    const auto stream = MakeStream();
    Require(Needed<IPersistStreamInit>(object)->Save(stream.Get(), TRUE), "saving to a stream");
    return BytesOf(*stream);
}

InterfacePtr<IStorage> SaveToStorage(IUnknown* object) {
    auto storage = MakeStorage();
    SaveInto(object, *storage);
    return storage;
}

Bytes SaveToStorageBytes(IUnknown* object) {
    const auto [memory, storage] = MakeStorageInMemory();
    SaveInto(object, *storage);
    // The commit flushes the storage into the lock bytes, so that the size and the contents taken
    // below are complete.
    Require(storage->Commit(STGC_DEFAULT), "committing a storage");
    STATSTG status{};
    Require(memory->Stat(&status, STATFLAG_NONAME), "measuring a storage");
    HGLOBAL global = nullptr;
    // The handle still belongs to the lock bytes, so the bytes are copied out before `memory` is
    // released on return.
    Require(GetHGlobalFromILockBytes(memory.Get(), &global), "the memory of a storage");
    // The memory can be larger than the file that it holds.
    const auto bytes = GlobalView(global).Bytes().first(status.cbSize.LowPart);
    return {bytes.begin(), bytes.end()};
}

InterfacePtr<PropertyBag> SaveToBag(IUnknown* object, bool asText) {
    auto bag = MakeCom<PropertyBag>();
    bag->storesText = asText;
    // TRUE clears the object's dirty flag; FALSE lets it leave out properties that have their
    // default values.
    Require(Needed<IPersistPropertyBag>(object)->Save(bag.Get(), TRUE, FALSE), "saving to a property bag");
    return bag;
}

HRESULT LoadFrom(IUnknown* object, const Bytes& bytes) { return LoadFrom(object, *MakeStream(bytes)); }

HRESULT LoadFrom(IUnknown* object, IStream& stream) { return Needed<IPersistStreamInit>(object)->Load(&stream); }

HRESULT LoadFrom(IUnknown* object, IStorage& storage) { return Needed<IPersistStorage>(object)->Load(&storage); }

// The bag is passed twice, the second time as the error log, so errors that the object logs while
// loading end up in `errors`.
HRESULT LoadFrom(IUnknown* object, PropertyBag& bag) { return Needed<IPersistPropertyBag>(object)->Load(&bag, &bag); }

}  // namespace vtl::test
