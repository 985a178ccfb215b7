#include <algorithm>
#include <cstring>

#include "companions/data_server/cursor_rows.h"
#include "data/unbound/array_interface.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

Blob BookmarkOf(LONG row) { return {&row, sizeof row}; }

/// The control's array as it is during one call. The application may replace or reshape it between any two.
class Storage {
public:
    explicit Storage(UnboundCursorInterface& cursor) {
        InterfacePtr<IUnknown> object;
        if (FAILED(cursor.GetStorageObject(object.Put()))) return;
        visible_ = object.As<VisibleRows>();
        array_ = object.As<TabulonArray>();
        const bool hasBounds = array_ && SUCCEEDED(array_->LowerBound(RowDimension, &first_)) &&
                               SUCCEEDED(array_->UpperBound(RowDimension, &last_)) &&
                               SUCCEEDED(array_->LowerBound(ColumnDimension, &firstColumn_));
        if (!hasBounds) array_.Clear();
    }

    bool HidesRows() const { return static_cast<bool>(visible_); }

    /// Nothing for a bookmark that names no row of the array.
    std::optional<LONG> RowOf(const Blob& bookmark) const {
        LONG row = 0;
        if (bookmark.Length() != sizeof row) return std::nullopt;
        std::memcpy(&row, bookmark.Data(), sizeof row);
        return IfHeld(row);
    }

    /// `row` stays empty for a place off an end.
    HRESULT Locate(const RowPlace& place, std::optional<LONG>& row) const {
        if (place.start.IsFirstBookmark()) {
            row = NearestVisible(first_, +1);
        } else if (place.start.IsLastBookmark()) {
            row = NearestVisible(last_, -1);
        } else if (row = RowOf(place.start); !row) {
            return DB_E_BADBOOKMARK;
        }
        // A hidden row is stood in for by the first row of its group.
        if (row) row = place.offset == 0 ? NearestVisible(*row, -1) : Move(*row, place.offset);
        return S_OK;
    }

    std::optional<LONG> Move(LONG row, std::int64_t offset) const {
        if (!visible_) return IfHeld(row + offset);
        if (!std::in_range<LONG>(offset)) return std::nullopt;
        visible_->MoveByVisibleRows(&row, static_cast<LONG>(offset), first_, last_);
        return IfHeld(row);
    }

    DBCOUNTITEM PositionOf(LONG row) const {
        return visible_ ? visible_->CountVisibleRowsBefore(row + 1) : row - first_ + 1;
    }
    DBCOUNTITEM Count() const { return IfHeld(last_) ? PositionOf(last_) : 0; }

    /// A column that the array lacks is null.
    Variant Get(LONG row, DBORDINAL ordinal) const {
        Variant value;
        return SUCCEEDED(GetElement(*array_, row, ColumnOf(ordinal), value)) ? std::move(value) : Variant::Null();
    }

    HRESULT Put(LONG row, DBORDINAL ordinal, const Variant& value) const {
        return PutElement(*array_, row, ColumnOf(ordinal), value);
    }

private:
    std::optional<LONG> IfHeld(std::int64_t row) const {
        if (!array_ || row < first_ || row > last_) return std::nullopt;
        return static_cast<LONG>(row);
    }

    std::optional<LONG> NearestVisible(LONG row, LONG step) const {
        if (visible_ && FAILED(visible_->NextVisibleRow(&row, step, first_, last_))) return std::nullopt;
        return IfHeld(row);
    }

    LONG ColumnOf(DBORDINAL ordinal) const { return static_cast<LONG>(firstColumn_ + ordinal - 1); }

    InterfacePtr<TabulonArray> array_;
    InterfacePtr<VisibleRows> visible_;
    LONG first_ = 0;
    LONG last_ = -1;
    LONG firstColumn_ = 0;
};

/// A row's bookmark is its index in the array, and its values are read only when they are asked for.
class StorageRows final : public CursorRows {
public:
    using CursorRows::CursorRows;

    HRESULT ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) override {
        const Storage storage(*cursor_);
        std::optional<LONG> row;
        VTL_RETURN_IF_FAILED(storage.Locate(from, row));
        for (; row && count > 0; --count, row = storage.Move(*row, +1)) rows.push_back({BookmarkOf(*row)});
        return S_OK;
    }

    HRESULT GetValue(const SourceRow& source, DBORDINAL ordinal, Variant& value) override {
        const Storage storage(*cursor_);
        const std::optional<LONG> row = storage.RowOf(source.bookmark);
        value = row ? storage.Get(*row, ordinal) : Variant::Null();
        return S_OK;
    }

    HRESULT SetValue(const SourceRow& source, DBORDINAL ordinal, const Variant& value) override {
        const Storage storage(*cursor_);
        const std::optional<LONG> row = storage.RowOf(source.bookmark);
        return row ? storage.Put(*row, ordinal, value) : DB_E_DELETEDROW;
    }

    HRESULT GetCount(HCHAPTER, DBCOUNTITEM& count) override {
        count = Storage(*cursor_).Count();
        return S_OK;
    }

    HRESULT GetPosition(HCHAPTER, const Blob& bookmark, DBCOUNTITEM& position) override {
        const Storage storage(*cursor_);
        const std::optional<LONG> row = storage.RowOf(bookmark);
        if (row) position = storage.PositionOf(*row);
        return row ? S_OK : DB_E_BADBOOKMARK;
    }

    HRESULT Find(const RowPlace& from, bool backwards, const RowCriterion& criterion,
                 std::optional<SourceRow>& found) override {
        const Storage storage(*cursor_);
        std::optional<LONG> row;
        VTL_RETURN_IF_FAILED(storage.Locate(from, row));
        while (row && !criterion.Matches(AsText(storage.Get(*row, criterion.ordinal)))) {
            row = storage.Move(*row, backwards ? -1 : +1);
        }
        if (row) found = {BookmarkOf(*row)};
        return S_OK;
    }

    bool Exists(const SourceRow& row) const override { return Storage(*cursor_).RowOf(row.bookmark).has_value(); }
    bool IsWritable() const override { return !Storage(*cursor_).HidesRows(); }

    void FromApplication(Variant& bookmark) const override {
        if (!bookmark.IsNull() && !bookmark.IsEmpty()) static_cast<void>(bookmark.ChangeType(VT_I4));
    }

private:
    /// Every column is a text to the rowset's consumers, whatever the array holds.
    static Variant AsText(Variant value) {
        if (!value.IsEmpty()) static_cast<void>(value.ChangeType(VT_BSTR));
        return value;
    }

    ColumnDescription BookmarkColumn() const override { return ColumnDescription::Bookmark(DBTYPE_I4, sizeof(LONG)); }
};

}  // namespace

std::shared_ptr<CursorRows> MakeStorageRows(UnboundCursorInterface& cursor) {
    return std::make_shared<StorageRows>(cursor);
}

}  // namespace vtl
