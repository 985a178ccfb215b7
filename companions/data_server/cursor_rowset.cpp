#include "companions/data_server/cursor_rowset.h"

#include "framework/win32/guard.h"

namespace vtl {

bool CursorRowset::IsGone(HROW row) {
    const auto held = Handles().Find(row);
    return held && !rows_->Exists(*held);
}

STDMETHODIMP CursorRowset::SetData(HROW row, HACCESSOR accessor, void* buffer) {
    const InterfacePtr<IRowset> alive(this);
    return Guard([&] {
        const auto held = Handles().Find(row);
        if (!held) return DB_E_BADROWHANDLE;
        if (!rows_->IsWritable()) return DB_E_NOTSUPPORTED;
        std::vector<FieldValue> fields;
        VTL_RETURN_IF_FAILED(ReadFields(accessor, buffer, fields));
        return Point().Perform(FieldChange(row, fields, DBREASON_COLUMN_SET), [&] {
            for (const FieldValue& field : fields)
                VTL_RETURN_IF_FAILED(rows_->SetValue(*held, field.ordinal, field.value));
            return S_OK;
        });
    });
}

void* CursorRowset::FindInterface(REFIID iid) {
    return iid == __uuidof(IRowsetChange) && !rows_->IsWritable() ? nullptr : ComExtension::FindInterface(iid);
}

}  // namespace vtl
