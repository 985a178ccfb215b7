#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/cursor/row_handles.h"
#include "framework/util/blob.h"
#include "framework/win32/variant.h"

namespace vtl {

/// ANSI text that the provider allocates.
inline constexpr DBTYPE TextByReference = DBTYPE_STR | DBTYPE_BYREF;

/// Lays out the buffer into which a provider writes one row. Each Add answers the number of the new slot.
class RowLayout {
public:
    /// A value with its status, as DBTYPE_VARIANT, DBTYPE_BSTR, DBTYPE_BOOL, DBTYPE_HCHAPTER or TextByReference.
    size_t AddValue(DBORDINAL ordinal, DBTYPE type);
    /// The bookmark with its length and status; by reference for VariableBookmarkSize.
    size_t AddBookmark(int size);
    /// The layout of a buffer that is one VARIANT or BSTR and nothing else, for handing a value to the provider.
    static RowLayout BareValue(DBORDINAL ordinal, DBTYPE type);

    std::span<const DBBINDING> Bindings() const { return bindings_; }
    size_t RowSize() const { return rowSize_; }

private:
    size_t Reserve(size_t size, size_t alignment);

    std::vector<DBBINDING> bindings_;
    size_t rowSize_ = 0;
};

/// An accessor of a rowset, with the layout from which it was made.
class RowAccessor {
public:
    RowAccessor() = default;
    RowAccessor(const RowAccessor&) = delete;
    RowAccessor& operator=(const RowAccessor&) = delete;
    ~RowAccessor() { Reset(); }

    /// Answers the provider's result, or E_FAIL when it gave no accessor.
    [[nodiscard]] HRESULT Create(IUnknown& rowset, RowLayout layout);
    void Reset();

    HACCESSOR Handle() const { return handle_; }
    const RowLayout& Layout() const { return layout_; }

private:
    InterfacePtr<IAccessor> owner_;
    HACCESSOR handle_ = DB_NULL_HACCESSOR;
    RowLayout layout_;
};

/// One row as a provider wrote it. It frees what the provider allocated, unless that was taken out.
class RowImage {
public:
    /// The accessor must outlive the image.
    explicit RowImage(const RowAccessor& accessor);
    RowImage(const RowImage&) = delete;
    RowImage& operator=(const RowImage&) = delete;
    ~RowImage() { Clear(); }

    [[nodiscard]] HRESULT Read(IRowset& rowset, HROW row);

    DBTYPE Type(size_t slot) const { return Binding(slot).wType; }
    DBSTATUS Status(size_t slot) const;
    /// The value of a VARIANT or BSTR slot. A NULL gives VT_NULL in the first and a null BSTR in the second.
    Variant TakeValue(size_t slot);
    /// The value of a TextByReference slot; empty unless its status is DBSTATUS_S_OK.
    std::string Text(size_t slot) const;
    bool Bool(size_t slot) const;
    /// Nothing when the provider delivered no sound bookmark.
    std::optional<Blob> Bookmark(size_t slot) const;
    /// The handle in a chapter slot, which the caller releases; null unless its status is DBSTATUS_S_OK.
    HCHAPTER Chapter(size_t slot) const;

private:
    const DBBINDING& Binding(size_t slot) const { return accessor_.Layout().Bindings()[slot]; }
    bool HoldsValue(size_t slot) const;
    template <class T>
    T Load(DBBYTEOFFSET offset) const;
    template <class T>
    T Take(DBBYTEOFFSET offset);
    void Clear();

    const RowAccessor& accessor_;
    std::vector<BYTE> bytes_;
};

}  // namespace vtl
