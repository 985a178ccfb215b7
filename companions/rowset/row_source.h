#pragma once

#include <optional>
#include <vector>

#include "companions/rowset/column_description.h"
#include "framework/util/blob.h"
#include "framework/win32/variant.h"

namespace vtl {

struct SourceRow {
    /// Longer than one byte, and the same whenever the row is read.
    Blob bookmark;
    /// From ordinal 1 on. A source that overrides GetValue may leave it empty.
    std::vector<Variant> values{};
};

/// A place among the rows, as a consumer names it.
struct RowPlace {
    HCHAPTER chapter;
    /// A row's bookmark; or BookmarkFirst or BookmarkLast, which here are the first and the last row themselves.
    Blob start;
    DBROWOFFSET offset;
};

/// What FindNextRow looks for.
struct RowCriterion {
    /// Texts are compared ignoring case, unless `compare` says otherwise. A value of another type than text is compared
    /// as that type.
    bool Matches(const Variant& candidate) const;

    DBORDINAL ordinal;
    DBCOMPAREOP compare;
    Variant value;
};

/// The rows behind a RowsetBase. Any call may re-enter the rowset.
class RowSource {
public:
    virtual ~RowSource() = default;

    /// The bookmark column, then the others by ordinal.
    virtual const std::vector<ColumnDescription>& Columns() const = 0;

    /// Appends up to `count` rows from the place onwards: none when it lies off an end. DB_E_BADBOOKMARK for an unknown
    /// start.
    [[nodiscard]] virtual HRESULT ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) = 0;
    /// The value of a row that was read earlier, at an ordinal above 0. By default the value read then, or VT_NULL.
    [[nodiscard]] virtual HRESULT GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value);
    virtual bool IsDeleted(const SourceRow&) const { return false; }

    [[nodiscard]] virtual HRESULT GetCount(HCHAPTER chapter, DBCOUNTITEM& count) = 0;
    /// The 1-based position of the row with that bookmark, which is no standard one.
    [[nodiscard]] virtual HRESULT GetPosition(HCHAPTER chapter, const Blob& bookmark, DBCOUNTITEM& position) = 0;

    /// The nearest match from the place on, or from it back; `found` stays empty without one. By default a scan.
    [[nodiscard]] virtual HRESULT Find(const RowPlace& from, bool backwards, const RowCriterion& criterion,
                                       std::optional<SourceRow>& found);
};

}  // namespace vtl
