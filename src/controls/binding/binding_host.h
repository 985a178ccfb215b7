#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "controls/binding/postponed_work.h"
#include "data/binding/cursor_host.h"

namespace vtl {

class BoundControl;

/// A control as its cursors know it. It also keeps the work that has to wait for the end of a data event.
class BindingHost final : public CursorHost {
public:
    explicit BindingHost(BoundControl& control) : control_(control) {}

    /// See `DataBinding::Postpone`.
    bool Postpone(std::function<void()> work, std::string_view subject = {},
                  WhileRunning whileRunning = WhileRunning::IsTheSame);
    void RunPostponedWork();

    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetSourceProperty(DISPID dispid, Variant& out) override;
    LCID AmbientLocale() const override;
    bool IsDesignMode() const override;
    bool IsInHtmlDocument() const override;

    int ColumnCount() const override;
    RcString ColumnCaption(int column) const override;
    RcString ColumnDataField(int column) const override;
    void SetColumnDataField(int column, const RcString& name) override;
    bool IsColumnLocked(int column) const override;
    int NextGeneratedName() override { return generatedNames_++; }
    int FieldIndexOfColumn(int column) override;
    const ColumnInfo* FieldOfColumn(int column) override;
    bool IsColumnFetched(int column) override;
    void ResetFieldIndexCache() override;
    bool ShowsHierarchy() const override;

    InterfacePtr<IUnknown> Storage() const override;
    int StorageColumnCount() const override;
    int ApproxCount() const override;
    InterfacePtr<RowBuffer> CreateRowBuffer(int rows, std::vector<short> columns) override;

    bool CanDeliverEvents() const override;
    HRESULT FireEvent(DISPID event, std::initializer_list<EventArgument> arguments) override;
    Variant BookmarkToVariant(const Blob& bookmark) override;
    void ShowEventError(DISPID event) override;
    void PostGuardCleanup(DISPID event) override;
    bool InDataEvent() const override { return dataEvents_ > 0; }
    void EnterDataEvent() override { ++dataEvents_; }
    void LeaveDataEvent() override;
    bool PostponeRebind() override;
    bool PostponeRepaint() override;

    bool HasEditedRow() const override;
    int EditedRow() const override;
    bool IsAddingNewRow() const override;
    bool CommitCellEdit() override;
    HRESULT WritePendingValues(ControlCursor& cursor, bool fromPosition) override;
    HRESULT SetCellValue(int column, const Variant& value) override;

    int FirstVisibleRow() const override;
    void FlushGridMessages() override;
    bool WakeCursor(bool afterPause) override;
    void ReportDataError(HRESULT failure) override;
    HRESULT FollowNotification(ControlCursor& cursor, CursorCode code, const CursorArgs& args,
                               const VARIANT* value) override;
    void HoldInsertedRow() override;

    const RowBlockSourceList& RowBlockSources() const override;

private:
    /// Work of one kind (the lambda expression that made it) about one subject (a row's bookmark, a column).
    struct PostponedWork {
        std::function<void()> run;
        std::string subject;

        bool IsLike(const std::type_info& kind, std::string_view about) const {
            return run.target_type() == kind && subject == about;
        }
    };

    BoundControl& control_;
    std::vector<PostponedWork> postponed_;
    /// The postponed work that is running, or null.
    const PostponedWork* running_ = nullptr;
    /// Whether the running work was asked for again while it ran.
    bool askedAgain_ = false;
    int dataEvents_ = 0;
    int generatedNames_ = 0;
};

}  // namespace vtl
