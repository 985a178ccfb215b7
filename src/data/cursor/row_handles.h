#pragma once

#include <vector>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/ole_db.h"

namespace vtl {

/// One reference on a row handle. A copy takes another.
class HeldRow {
public:
    HeldRow() = default;
    /// Takes over a reference that the provider handed out.
    HeldRow(IRowset* rowset, HROW row);
    HeldRow(const HeldRow& other);
    HeldRow(HeldRow&& other) noexcept;
    HeldRow& operator=(HeldRow other) noexcept;
    ~HeldRow();

    /// DB_NULL_HROW when no row is held.
    HROW Get() const { return row_; }
    explicit operator bool() const { return row_ != DB_NULL_HROW; }
    void Reset() { *this = HeldRow(); }

private:
    InterfacePtr<IRowset> rowset_;
    HROW row_ = DB_NULL_HROW;
};

/// One reference on a chapter handle.
class HeldChapter {
public:
    HeldChapter() = default;
    /// Takes over a reference that the provider handed out.
    HeldChapter(IUnknown* rowset, HCHAPTER chapter);
    HeldChapter(HeldChapter&& other) noexcept;
    HeldChapter& operator=(HeldChapter other) noexcept;
    ~HeldChapter();

    /// DB_NULL_HCHAPTER when no chapter is held.
    HCHAPTER Get() const { return chapter_; }
    void Reset() { *this = HeldChapter(); }

private:
    InterfacePtr<IChapteredRowset> rowset_;
    HCHAPTER chapter_ = DB_NULL_HCHAPTER;
};

/// What one of the rowset's fetching methods answered.
struct RowBatch {
    HRESULT result = S_OK;
    std::vector<HeldRow> rows{};
    /// The provider held rows back over a limit of its own: fewer rows, or none, are not the end.
    bool limited = false;
};

/// Calls `fetch(DBCOUNTITEM* obtained, HROW** handles)`, which may bring up to `limit` rows, and takes the rows over.
template <class Fetch>
RowBatch TakeRows(IRowset* rowset, size_t limit, Fetch fetch) {
    std::vector<HROW> handles(limit + 1);  // Never empty: a null array would ask the provider to allocate one.
    RowBatch batch;
    batch.rows.reserve(limit);
    HROW* array = handles.data();
    DBCOUNTITEM obtained = 0;
    batch.result = fetch(&obtained, &array);
    if (FAILED(batch.result)) return batch;
    for (size_t i = 0; i < obtained && i < limit; ++i) {
        if (handles[i] != DB_NULL_HROW) batch.rows.emplace_back(rowset, handles[i]);
    }
    return batch;
}

}  // namespace vtl
