#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "framework/win32/com_object.h"
#include "support/container/script.h"

// The three media that a container saves a control to.

namespace vtl::test {

/// A property bag in memory, and the error log that goes with it.
struct PropertyBag : ComObject<IPropertyBag, IErrorLog> {
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;
    STDMETHODIMP AddError(LPCOLESTR name, EXCEPINFO* error) override;

    std::map<std::string, Value> entries;
    /// The descriptions of the logged errors.
    std::vector<std::string> errors;
    /// Keeps every entry as a text, as a form file or a web page does.
    bool storesText = false;
    /// The entry whose writing fails.
    std::string refusedName;
    /// The text value whose writing fails, under any name.
    std::string refusedText;
};

using Bytes = std::vector<std::uint8_t>;

/// A memory stream that holds the bytes, positioned at its start.
InterfacePtr<IStream> MakeStream(std::span<const std::uint8_t> bytes = {});
/// Everything that the stream holds, wherever it is positioned.
Bytes BytesOf(IStream& stream);
InterfacePtr<IStorage> MakeStorage();

/// These throw `ScriptError` when the object cannot be saved.
Bytes SaveToBytes(IUnknown* object);
InterfacePtr<IStorage> SaveToStorage(IUnknown* object);
/// The bytes of the compound file in memory that the object has saved itself to.
Bytes SaveToStorageBytes(IUnknown* object);
InterfacePtr<PropertyBag> SaveToBag(IUnknown* object, bool asText = false);

[[nodiscard]] HRESULT LoadFrom(IUnknown* object, const Bytes& bytes);
[[nodiscard]] HRESULT LoadFrom(IUnknown* object, IStream& stream);
[[nodiscard]] HRESULT LoadFrom(IUnknown* object, IStorage& storage);
[[nodiscard]] HRESULT LoadFrom(IUnknown* object, PropertyBag& bag);

}  // namespace vtl::test
