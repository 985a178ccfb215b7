#include <algorithm>
#include <limits>

#include "companions/data_server/application_bookmark.h"
#include "companions/data_server/cursor_rows.h"
#include "framework/win32/guard.h"
#include "resources/enumerations.h"

namespace vtl {
namespace {

/// Which columns the application is asked to fill in.
enum class Wanted { None, InUse, All };

/// Nothing for a comparison that the application cannot be asked to make.
std::optional<UnboundFindConstants> SeekFlagsOf(DBCOMPAREOP compare) {
    switch (compare & ~(DBCOMPAREOPS_CASESENSITIVE | DBCOMPAREOPS_CASEINSENSITIVE)) {
        case DBCOMPAREOPS_LT: return vnlSeekLT;
        case DBCOMPAREOPS_LE: return vnlSeekLE;
        case DBCOMPAREOPS_EQ: return vnlSeekEQ;
        case DBCOMPAREOPS_GE: return vnlSeekGE;
        case DBCOMPAREOPS_GT: return vnlSeekGT;
        case DBCOMPAREOPS_BEGINSWITH: return vnlSeekPartialEQ;
        case DBCOMPAREOPS_CONTAINS: return vnlSeekIncludeEQ;
        default: return std::nullopt;
    }
}

/// A place as the application's events name it: from Null, 1 is the first row and -1 the last.
struct EventPlace {
    /// `place` stays empty when it lies off an end whatever the rows are.
    static HRESULT From(const RowPlace& from, std::optional<EventPlace>& place) {
        // The cursor steps one further back, which must not overflow either.
        if (std::abs(std::int64_t{from.offset}) >= std::numeric_limits<LONG>::max() - 2) return S_OK;
        const auto offset = static_cast<LONG>(from.offset);
        if (from.start.IsFirstBookmark()) {
            if (offset >= 0) place = {Variant::Null(), offset + 1};
        } else if (from.start.IsLastBookmark()) {
            if (offset <= 0) place = {Variant::Null(), offset - 1};
        } else {
            place = {UnpackBookmark(from.start), offset};
        }
        return place && place->start.IsEmpty() ? DB_E_BADBOOKMARK : S_OK;
    }

    Variant start;
    LONG offset = 0;
};

class EventRows final : public CursorRows {
public:
    using CursorRows::CursorRows;

    HRESULT ReadColumns() override {
        alsoWanted_.clear();
        return CursorRows::ReadColumns();
    }

    HRESULT ReadRows(const RowPlace& from, size_t count, std::vector<SourceRow>& rows) override {
        return ReadInBatches(from, count, rows, [&](const RowPlace& place, size_t asked) {
            return Fetch(place, asked, Wanted::InUse, rows);
        });
    }

    /// A column that the control does not show was not read with the row. It is read now, and with the rows to come.
    HRESULT GetValue(const SourceRow& row, DBORDINAL ordinal, Variant& value) override {
        if (WasRead(row, ordinal)) return RowSource::GetValue(row, ordinal, value);
        AlsoWant(ordinal);
        std::vector<SourceRow> again;
        VTL_RETURN_IF_FAILED(Fetch({DB_NULL_HCHAPTER, row.bookmark, 0}, 1, Wanted::All, again));
        value = !again.empty() && WasRead(again[0], ordinal) ? again[0].values[ordinal - 1] : Variant::Null();
        return S_OK;
    }

    HRESULT GetCount(HCHAPTER, DBCOUNTITEM& count) override {
        ULONG rows = 0;
        VTL_RETURN_IF_FAILED(cursor_->GetApproxRowCount(&rows));
        count = rows;
        return S_OK;
    }

    /// The application counts its rows from 0.
    HRESULT GetPosition(HCHAPTER chapter, const Blob& bookmark, DBCOUNTITEM& position) override {
        std::vector<SourceRow> rows;
        LONG index = 0;
        VTL_RETURN_IF_FAILED(Fetch({chapter, bookmark, 0}, 1, Wanted::None, rows, &index));
        position = DBCOUNTITEM{1} + std::max(index, 0L);
        return rows.empty() ? DB_E_BADBOOKMARK : S_OK;
    }

    HRESULT Find(const RowPlace& from, bool backwards, const RowCriterion& criterion,
                 std::optional<SourceRow>& found) override {
        Variant answer;
        VTL_RETURN_IF_FAILED(AskApplicationToFind(from, backwards, criterion, answer));
        if (answer.IsEmpty()) {
            AlsoWant(criterion.ordinal);
            return RowSource::Find(from, backwards, criterion, found);
        }
        const Blob bookmark = PackBookmark(std::move(answer));
        std::vector<SourceRow> rows;
        if (!bookmark.IsEmpty()) VTL_RETURN_IF_FAILED(ReadRows({from.chapter, bookmark, 0}, 1, rows));
        if (!rows.empty()) found = std::move(rows.front());
        return S_OK;
    }

    void ToApplication(Variant& bookmark) const override {
        Blob bytes;
        if (bookmark.vt == VT_BSTR || bookmark.vt == ByteArrayType) bytes.AssignVariant(bookmark);
        if (Variant value = UnpackBookmark(bytes); !value.IsEmpty()) bookmark = std::move(value);
    }

    void FromApplication(Variant& bookmark) const override {
        if (const Blob bytes = PackBookmark(bookmark); !bytes.IsEmpty()) bytes.ToSafeArrayVariant(bookmark.Put());
    }

private:
    static bool WasRead(const SourceRow& row, DBORDINAL ordinal) {
        return ordinal <= row.values.size() && row.values[ordinal - 1].vt != VT_ERROR;
    }

    /// A variant's type keeps the control from converting the bookmarks.
    ColumnDescription BookmarkColumn() const override {
        return ColumnDescription::Bookmark(DBTYPE_VARIANT, UnlimitedColumnSize);
    }

    void AlsoWant(DBORDINAL ordinal) {
        const auto column = static_cast<LONG>(ordinal - 1);
        if (std::ranges::find(alsoWanted_, column) == alsoWanted_.end()) alsoWanted_.push_back(column);
    }

    /// The answer is a bookmark, Null for no match, or Empty when the application leaves the search to us.
    HRESULT AskApplicationToFind(const RowPlace& from, bool backwards, const RowCriterion& criterion, Variant& answer) {
        const std::optional<UnboundFindConstants> seekFlags = SeekFlagsOf(criterion.compare);
        if (!seekFlags) return S_OK;
        std::vector<SourceRow> first;
        VTL_RETURN_IF_FAILED(Fetch(from, 1, Wanted::None, first));
        if (first.empty()) {
            answer = Variant::Null();
            return S_OK;
        }
        Variant start = UnpackBookmark(first.front().bookmark);
        Variant value = criterion.value;
        return cursor_->FindData(&start, backwards, static_cast<short>(criterion.ordinal - 1), &value, *seekFlags,
                                 &answer);
    }

    HRESULT Fetch(const RowPlace& from, size_t count, Wanted wanted, std::vector<SourceRow>& rows,
                  LONG* index = nullptr) {
        std::optional<EventPlace> place;
        VTL_RETURN_IF_FAILED(EventPlace::From(from, place));
        if (!place) return S_OK;

        InterfacePtr<RowBuffer> buffer;
        InterfacePtr<IDispatch> dispatch;
        const auto extraCount = static_cast<ULONG>(wanted == Wanted::InUse ? alsoWanted_.size() : 0);
        VTL_RETURN_IF_FAILED(cursor_->ReadRows(buffer.Put(), dispatch.Put(), static_cast<ULONG>(count),
                                               wanted == Wanted::All, wanted == Wanted::InUse, extraCount,
                                               alsoWanted_.data()));
        VTL_RETURN_IF_FAILED(cursor_->SeekRelative(buffer.Get(), dispatch.Get(), &place->start, place->offset, index));

        long filled = 0;
        VTL_RETURN_IF_FAILED(buffer->get_RowCount(&filled));
        for (long row = 0; row < std::min<long>(filled, count); ++row) {
            SourceRow taken = TakeRow(*buffer, row);
            if (taken.bookmark.IsEmpty()) break;
            rows.push_back(std::move(taken));
        }
        return S_OK;
    }

    SourceRow TakeRow(RowBuffer& buffer, long row) const {
        Variant bookmark;
        buffer.get_Bookmark(row, &bookmark);
        SourceRow taken{PackBookmark(std::move(bookmark)), std::vector(Columns().size() - 1, Variant::Missing())};

        short cells = 0;
        buffer.get_ColumnCount(&cells);
        for (short cell = 0; cell < cells; ++cell) {
            short column = -1;
            buffer.get_ColumnIndex(row, cell, &column);
            if (column >= 0 && column < std::ssize(taken.values))
                buffer.get_Value(row, cell, taken.values[column].Put());
        }
        return taken;
    }

    /// Columns that a consumer has read although the control itself does not fetch them.
    std::vector<LONG> alsoWanted_;
};

}  // namespace

std::shared_ptr<CursorRows> MakeEventRows(UnboundCursorInterface& cursor) {
    return std::make_shared<EventRows>(cursor);
}

}  // namespace vtl
