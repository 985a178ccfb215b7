#pragma once

#include <memory>

#include "framework/util/blob.h"
#include "framework/win32/variant.h"
#include "resources/enumerations.h"

namespace vtl {

class BoundControl;
class DataCursor;
class OleDbCursor;
class SourceCursor;
enum class CursorCode;

/// Connects a control to the cursor through which it reads its rows.
class DataBinding {
public:
    explicit DataBinding(BoundControl& control) : control_(control) {}

    /// Null while the control is unbound. Hold the result: an event handler may rebind.
    std::shared_ptr<OleDbCursor> Cursor() const { return cursor_.lock(); }
    DataModeConstants DataMode() const { return dataMode_; }
    bool IsBoundMode() const { return dataMode_ == vnlBound; }

    SourceCursor* CreateCursor(DISPID source, DISPID member);
    HRESULT Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark);
    void ResyncUnbound();
    void FireRowSourceChanged();
    /// Answers `msg::GuardCleanup`.
    void OnGuardCleanup(DISPID event);
    /// The control closes: the cursor lets its data source go.
    void OnClose();

    /// -1 when the column shows no field.
    int FieldIndexOfColumn(int column);

    /// May change the value to the cursor's type.
    bool IsValidBookmark(Variant& bookmark);
    Variant BookmarkToVariant(const Blob& bookmark);

private:
    BoundControl& control_;
    std::weak_ptr<OleDbCursor> cursor_;
    DataModeConstants dataMode_ = vnlBound;
};

}  // namespace vtl
