#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "controls/binding/postponed_work.h"
#include "data/unbound/array_interface.h"
#include "framework/util/blob.h"
#include "framework/util/rc_string.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/variant.h"
#include "resources/enumerations.h"

namespace vtl {

class BindingHost;
class BoundControl;
class ControlCursor;
class CursorHost;
class DataCursor;
class OleDbCursor;
struct ColumnInfo;
enum class CursorCode;

/// Connects a control to the cursor through which it reads its rows. Columns count from 1.
class DataBinding {
public:
    explicit DataBinding(BoundControl& control);
    ~DataBinding();

    // The cursor (data_binding.cpp)

    /// Null while the control is unbound. Hold the result: an event handler may rebind.
    std::shared_ptr<OleDbCursor> Cursor() const { return cursor_.lock(); }
    /// The same, after binding to `RowSource` if the control is unbound; the columns stay as they are.
    std::shared_ptr<OleDbCursor> GetCursor();
    /// The caller ends it with `Destroy`. A passive cursor leaves the control alone, and opens on nothing by itself.
    ControlCursor* CreateCursor(DISPID source, DISPID member, bool passive = false);
    /// Replaces the control's cursor by a new one for the data mode.
    void RecreateCursors();
    /// The control as the cursors know it; also the owner that `OpenDataSource` and `OpenFromOwner` take.
    CursorHost& Host() const;

    DataModeConstants DataMode() const { return dataMode_; }
    bool IsBoundMode() const { return dataMode_ == vnlBound; }
    /// Without the companion data server, says so and chooses the bound mode.
    void SetDataMode(DataModeConstants mode);
    /// Whether the companion data server, which every mode but the bound one needs, can be had; says so when not.
    bool CanLeaveBoundMode();

    HRESULT Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark);
    void ResyncUnbound();
    void FireRowSourceChanged();
    /// Sets or clears the row-change state of the cursor, or with `QueryRowChangeState` only reads it. Answers the
    /// former state in bit 0, and in bit 8 whether RowSourceChanged is being fired.
    std::uint32_t ExchangeFlag23(std::int8_t state);
    static constexpr std::int8_t QueryRowChangeState = -27;
    /// Answers `msg::GuardCleanup`.
    void OnGuardCleanup(DISPID event);
    /// The control closes: the cursor lets its data source go.
    void OnClose();

    // Data events (data_binding.cpp)

    /// Whether a handler of an event that supplies rows or values is running. Display rows cannot be read then.
    bool InDataEvent() const;
    /// Inside a data event, keeps `work` until the fetch is over and answers true; otherwise answers false. Of the
    /// work that one lambda expression makes about one `subject` (a row's bookmark, a column), only the latest is
    /// kept. Whatever rebinds, refreshes or moves begins:
    ///
    ///     if (control.Binding().Postpone([&control] { Refresh(control); })) return S_OK;
    [[nodiscard]] bool Postpone(std::function<void()> work, std::string_view subject = {},
                                WhileRunning whileRunning = WhileRunning::IsTheSame);
    /// Answers `msg::RunPostponedWork`.
    void RunPostponedWork();

    // Columns and fields (column_fields.cpp, auto_columns.cpp)

    /// Makes a column for each field. Without `replaceAll`, those that show a field already are kept.
    HRESULT AutoCreateColumns(DataCursor& cursor, bool replaceAll);
    /// The alignment field of a column's flags; a general alignment follows the type of the column's field.
    std::uint32_t ColumnAlignmentFor(int column, AlignmentConstants alignment);
    /// -1 when the column shows no field.
    int FieldIndexOfColumn(int column);
    /// Null when the column shows none. Valid until the next event.
    const ColumnInfo* FieldOfColumn(int column);
    static constexpr int AllColumns = 0;
    void ResetFieldIndexCache(int column = AllColumns);
    /// Fetches the fields of the columns in view and of `currentColumn`, which may be 0; with `reset`, no others.
    void UpdateFetchedFields(int currentColumn, bool reset);

    // Bookmarks (bookmarks.cpp)

    /// Changes an application's bookmark, in place, to the cursor's form.
    bool IsValidBookmark(Variant& bookmark);
    /// `IsValidBookmark`, and the bookmark's bytes, which are none for the Null of a non-bound mode.
    std::optional<Blob> VariantToBookmark(Variant bookmark);
    /// VT_NULL for a bookmark that is empty or names no row.
    Variant BookmarkToVariant(const Blob& bookmark);
    /// S_OK when the row `offset` rows from the bookmark's exists; DB_S_ENDOFROWSET for the places before the first
    /// row and after the last. A row in view needs no question to the cursor. Not inside a data event, which keeps
    /// the rows in view from being read.
    [[nodiscard]] HRESULT CheckBookmarkRow(const Blob& bookmark, int offset = 0);
    /// Makes a row the shared current row. In a non-bound mode an empty bookmark without an offset is the first row.
    /// A failure is recorded as the control's error.
    HRESULT MoveCursorTo(Blob bookmark, std::optional<int> offset = std::nullopt);

    // Settings

    RcString rowMember;
    /// The rows of the storage and AddItem modes; null for none.
    InterfacePtr<TabulonArray> array;
    /// As the application has set it.
    int approxCount = 0;
    /// The type in which the application wants bookmarks; VT_EMPTY leaves it to the cursor.
    VARTYPE bookmarkType = VT_EMPTY;
    /// At run time, each binding makes the columns from the fields.
    bool columnsFollowFields = true;
    /// Overrules that, and a designer's binding too.
    bool holdFields = false;

private:
    HRESULT BindAtRunTime(DataCursor& cursor, CursorCode code, const VARIANT* bookmark);
    void BindAtDesignTime(DataCursor& cursor);

    BoundControl& control_;
    const std::unique_ptr<BindingHost> host_;
    std::weak_ptr<OleDbCursor> cursor_;
    DataModeConstants dataMode_ = vnlBound;
    bool firingRowSourceChanged_ = false;
    bool rowChangeState_ = false;
};

}  // namespace vtl
