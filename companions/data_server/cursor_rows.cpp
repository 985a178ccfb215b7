#include "companions/data_server/cursor_rows.h"

#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"

namespace vtl {

HRESULT CursorRows::ReadColumns() {
    ULONG count = 0;
    VTL_RETURN_IF_FAILED(cursor_->GetColumnCount(&count));
    std::vector<ColumnDescription> columns{BookmarkColumn()};
    const DBCOLUMNFLAGS writable = IsWritable() ? DBCOLUMNFLAGS_WRITE : 0;
    for (ULONG column = 0; column < count; ++column) {
        UnboundColumnType type;
        TaskMemory<wchar_t> name;
        VTL_RETURN_IF_FAILED(cursor_->GetColumnType(&type, column));
        VTL_RETURN_IF_FAILED(cursor_->GetColumnName(name.Put(), column));
        columns.push_back({.name = name ? name.Get() : L"", .type = type.type});
        columns.back().flags |= writable;
    }
    columns_ = std::move(columns);
    return S_OK;
}

HRESULT CursorRows::ReadInBatches(RowPlace from, size_t count, const std::vector<SourceRow>& rows,
                                  const BatchReader& read) {
    constexpr size_t MostRowsPerBatch = 100;
    for (; count > 0; from = {from.chapter, rows.back().bookmark, +1}) {
        const size_t asked = std::min(count, MostRowsPerBatch);
        const size_t before = rows.size();
        VTL_RETURN_IF_FAILED(read(from, asked));
        if (rows.size() - before < asked) break;
        count -= asked;
    }
    return S_OK;
}

}  // namespace vtl
