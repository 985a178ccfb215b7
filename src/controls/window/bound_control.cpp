// A bound control's life, and what it hands straight on to a member.

#include "controls/window/bound_control.h"

#include "controls/binding/data_binding.h"
#include "controls/binding/data_outlets.h"
#include "controls/binding/display_refresh.h"
#include "controls/binding/outline_view.h"
#include "controls/cells/cell_reader.h"
#include "controls/cells/data_error_reporter.h"
#include "controls/cells/row_edits.h"
#include "controls/properties/control_fonts.h"
#include "controls/properties/kept_collections.h"
#include "controls/properties/layout_store.h"
#include "controls/properties/prop_snapshot.h"
#include "controls/window/column_access.h"
#include "controls/window/control_state.h"
#include "controls/window/deferred_events.h"
#include "controls/window/display_rows.h"
#include "controls/window/grid_port.h"
#include "controls/window/row_selection.h"
#include "data/binding/control_cursor.h"
#include "framework/win32/guard.h"
#include "grid/api/setting_messages.h"
#include "objects/columns/column_links.h"
#include "objects/drag_drop/control_drag_drop.h"
#include "objects/printing/print_info_list.h"
#include "objects/printing/row_export.h"
#include "objects/styles/named_style_access.h"
#include "resources/events.h"

namespace vtl {

BoundControl::BoundControl(ClassInfo& classInfo)
    : ControlBase(classInfo),
      state_(std::make_unique<ControlState>()),
      port_(std::make_unique<GridPort>(*this)),
      columns_(std::make_unique<ColumnAccess>(*this)),
      rows_(std::make_unique<DisplayRows>(*this)),
      selection_(std::make_unique<RowSelection>(*this)),
      deferred_(std::make_unique<DeferredEvents>(*this)),
      binding_(std::make_unique<DataBinding>(*this)),
      refresh_(std::make_unique<DisplayRefresh>(*this)),
      outlets_(std::make_unique<DataOutlets>(*this)),
      dragDrop_(std::make_unique<ControlDragDrop>(*this)),
      outline_(std::make_unique<OutlineView>(*this)),
      cells_(std::make_unique<CellReader>(*this)),
      edits_(std::make_unique<RowEdits>(*this)),
      dataErrors_(std::make_unique<DataErrorReporter>(*this)),
      namedStyles_(std::make_unique<NamedStyleAccess>(*this)),
      printInfos_(std::make_unique<PrintInfoList>()),
      exports_(std::make_unique<RowExport>(*this)),
      fonts_(std::make_unique<ControlFonts>(*this)),
      layouts_(std::make_unique<LayoutStore>(*this)),
      snapshot_(std::make_unique<PropSnapshot>(*this)),
      collections_(std::make_unique<KeptCollections>(*this)) {}

BoundControl::~BoundControl() = default;

void BoundControl::OnInit() {
    if (std::exchange(State().initialized, true)) return;
    const auto alive = KeepAlive();
    ReapplyColumnTexts(*this);
    event::OnInit.Fire(*this);

    if (const auto cursor = Binding().Cursor(); cursor && cursor->GetDataSource() && !IsDesignTime()) {
        cursor->SyncFromRowPosition();
    }
    Binding().FireRowSourceChanged();
    Binding().ResyncUnbound();
    Refresh().RefreshIfIdle();
    Port().ApplyCellTips();
    Port().Perform(msg::SetProportionalColumns, true);
}

void BoundControl::OnClose() {
    State().closing = true;
    State().pageClipboard.Clear();
    Layouts().AbortDownload();
    DisconnectWindow();
    Outlets().ForgetOwnRowset();
    Binding().OnClose();
    Fonts().Release();
    Port().DestroyWindowless();
    ControlBase::OnClose();
}

void BoundControl::OnFinalRelease() {
    GuardVoid([&] {
        State().closing = true;
        Layouts().AbortDownload();
        Exports().ReleaseReport();
        DisconnectWindow();
        Outlets().ForgetOwnRowset();
        Outline().Release();
        Port().DestroyWindowless();
    });
    ControlBase::OnFinalRelease();
}

bool BoundControl::IsNormalView() const { return State().dataView == DataViewKind::Normal; }

void BoundControl::MarkLayoutEdited() { State().layoutType = LayoutType::Edited; }

bool BoundControl::CanLoadExtent() const { return !State().loadingLayout; }

SourceCursor* BoundControl::CreateCursor(DISPID source, DISPID member) {
    return Binding().CreateCursor(source, member);
}

HRESULT BoundControl::Rebind(DISPID source, DataCursor* cursor, CursorCode code, const VARIANT* bookmark) {
    const HRESULT bound = Binding().Rebind(source, cursor, code, bookmark);
    Outlets().AttachToSource();
    return bound;
}

HRESULT BoundControl::BeginCellEdit(int column) { return Edits().BeginCellEdit(column); }

void BoundControl::DiscardPendingEdits() { Edits().DiscardPendingEdits(); }

HRESULT BoundControl::FireCursorEvent(DISPID event, std::initializer_list<EventArgument> arguments) {
    const auto cursor = std::dynamic_pointer_cast<ControlCursor>(Binding().Cursor());
    return cursor ? cursor->FireCursorEvent(Binding().Host(), event, arguments) : S_OK;
}

HRESULT BoundControl::OLEDrag() { return DragDrop().OLEDrag(); }

}  // namespace vtl
