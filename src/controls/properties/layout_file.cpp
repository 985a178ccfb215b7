#include "controls/properties/layout_file.h"

#include "framework/automation/auto_object.h"
#include "framework/util/path.h"
#include "framework/win32/guard.h"
#include "framework/win32/stream.h"
#include "resources/errors.h"

namespace vtl {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr wchar_t DirectoryStreamName[] = L"VTLGMULT.LYT";

constexpr DWORD ReadFileMode = STGM_READ | STGM_SHARE_DENY_WRITE;
/// Nothing reaches the file until all of a change is committed.
constexpr DWORD ChangeFileMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
constexpr DWORD ReadStreamMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD CreateStreamMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::wstring StreamName(const LayoutRecord& record) { return std::to_wstring(static_cast<std::int32_t>(record.id)); }

HRESULT OpenToRead(const LayoutSource& source, InterfacePtr<IStorage>& storage) {
    if (source.block) {
        InterfacePtr<ILockBytes> memory;
        VTL_RETURN_IF_FAILED(CreateILockBytesOnHGlobal(source.block, FALSE, memory.Put()));
        return StgOpenStorageOnILockBytes(memory.Get(), nullptr, ReadFileMode, nullptr, 0, storage.Put());
    }
    if (!FileExists(source.fileName.Text())) return error::LayoutFileNotSpecified;
    return StgOpenStorage(source.fileName.GetWide(), nullptr, ReadFileMode, nullptr, 0, storage.Put());
}

HRESULT OpenToChange(const RcString& fileName, InterfacePtr<IStorage>& storage) {
    return FileExists(fileName.Text())
               ? StgOpenStorage(fileName.GetWide(), nullptr, ChangeFileMode, nullptr, 0, storage.Put())
               : StgCreateDocfile(fileName.GetWide(), ChangeFileMode, 0, storage.Put());
}

/// Answers `missing` when the stream does not open.
HRESULT ReadStream(IStorage& storage, const std::wstring& name, HRESULT missing, Bytes& bytes) {
    InterfacePtr<IStream> stream;
    if (FAILED(storage.OpenStream(name.c_str(), nullptr, ReadStreamMode, 0, stream.Put()))) return missing;
    auto content = ReadWholeStream(*stream);
    if (!content) return STG_E_READFAULT;
    bytes = std::move(*content);
    return S_OK;
}

HRESULT WriteStream(IStorage& storage, const std::wstring& name, const Bytes& bytes) {
    InterfacePtr<IStream> stream;
    VTL_RETURN_IF_FAILED(storage.CreateStream(name.c_str(), CreateStreamMode, 0, 0, stream.Put()));
    return WriteExactly(*stream, bytes) ? S_OK : STG_E_WRITEFAULT;
}

HRESULT ReadDirectory(IStorage& storage, HRESULT missing, LayoutList& directory) {
    Bytes bytes;
    VTL_RETURN_IF_FAILED(ReadStream(storage, DirectoryStreamName, missing, bytes));
    directory = LayoutList::FromBytes(bytes);
    return S_OK;
}

HRESULT OpenWithDirectory(const LayoutSource& source, InterfacePtr<IStorage>& storage, LayoutList& directory) {
    VTL_RETURN_IF_FAILED(OpenToRead(source, storage));
    return ReadDirectory(*storage, error::InvalidLayoutFile, directory);
}

HRESULT ReadLayout(const LayoutSource& source, const RcString& name, Bytes& layout) {
    InterfacePtr<IStorage> storage;
    LayoutList directory;
    VTL_RETURN_IF_FAILED(OpenWithDirectory(source, storage, directory));
    const LayoutRecord* record = directory.Find(name);
    if (!record) return error::LayoutFileNotSpecified;
    return ReadStream(*storage, StreamName(*record), error::LayoutDoesNotExist, layout);
}

}  // namespace

HRESULT LayoutFile::Check(const RcString& fileName) {
    InterfacePtr<IStorage> storage;
    LayoutList directory;
    return OpenWithDirectory({fileName}, storage, directory);
}

HRESULT LayoutFile::LoadDirectory(const LayoutSource& source) {
    InterfacePtr<IStorage> storage;
    return owner_.SetError(OpenWithDirectory(source, storage, directory_));
}

template <class Change>
HRESULT LayoutFile::ChangeFile(const RcString& fileName, Change change) {
    const bool creates = !FileExists(fileName.Text());
    InterfacePtr<IStorage> storage;
    VTL_RETURN_IF_FAILED(OpenToChange(fileName, storage));
    LayoutList directory;
    const HRESULT changed = [&] {
        constexpr HRESULT NoLayoutsYet = S_OK;
        VTL_RETURN_IF_FAILED(ReadDirectory(*storage, NoLayoutsYet, directory));
        directory.ArrangeLike(directory_);
        VTL_RETURN_IF_FAILED(change(*storage, directory));
        VTL_RETURN_IF_FAILED(WriteStream(*storage, DirectoryStreamName, directory.ToBytes()));
        return storage->Commit(STGC_DEFAULT);
    }();
    if (FAILED(changed)) {
        // A file that this change made goes again: left empty, it would read as a damaged layout file.
        storage.Clear();
        if (creates) DeleteFileW(fileName.GetWide());
        return changed;
    }
    directory_ = std::move(directory);
    return S_OK;
}

HRESULT LayoutFile::SaveLayout(const RcString& fileName, const RcString& name) {
    const auto memory = CreateMemoryStream();
    VTL_RETURN_IF_FAILED(owner_.SaveToStream(*memory));
    const auto layout = ReadWholeStream(*memory);
    if (!layout) return E_OUTOFMEMORY;
    return ChangeFile(fileName, [&](IStorage& storage, LayoutList& directory) {
        return WriteStream(storage, StreamName(directory.FindOrAdd(name)), *layout);
    });
}

HRESULT LayoutFile::RemoveLayout(const RcString& fileName, const RcString& name) {
    if (!FileExists(fileName.Text())) return E_FAIL;
    return ChangeFile(fileName, [&](IStorage& storage, LayoutList& directory) {
        const LayoutRecord* record = directory.Find(name);
        if (!record) return E_FAIL;
        VTL_RETURN_IF_FAILED(storage.DestroyElement(StreamName(*record).c_str()));
        directory.RemoveName(name);
        return S_OK;
    });
}

HRESULT LayoutFile::LoadLayout(const LayoutSource& source, const RcString& name) {
    // The file is closed again before the owner changes, since the handlers of its events may use it.
    Bytes layout;
    VTL_RETURN_IF_FAILED(owner_.SetError(ReadLayout(source, name, layout)));
    // A layout refused halfway, by a value that the owner does not take, leaves the owner as it was: the control puts
    // back what it had, and keeps the error.
    const auto stream = CreateMemoryStream(layout);
    return source.block ? owner_.LoadFromUntrustedStream(*stream) : owner_.LoadFromStream(*stream);
}

}  // namespace vtl
