/*
 * Turns a failed HRESULT into a message, offers it to the control's Error event, and shows a
 * warning box unless the handler clears the response. The text starts as that of a control error
 * and may be replaced by the cursor's own. Other members record a field's failure as the control's
 * error, or warn about a handler by its name.
 */
#include "controls/cells/data_error_reporter.h"

#include "controls/binding/data_binding.h"
#include "controls/window/bound_control.h"
#include "data/oledb/oledb_cursor.h"
#include "framework/automation/member_table.h"
#include "framework/server/class_info.h"
#include "framework/server/resource_context.h"
#include "framework/win32/scope_exit.h"
#include "resources/errors.h"
#include "resources/events.h"

namespace vtl {

RcString DataErrorReporter::MessageText(HRESULT number, const RcString& arguments) const {
    const auto& resources = control_.GetResourceContext();
    return resources ? resources->GetString(HRESULT_CODE(number), arguments.Text()) : RcString();
}

int DataErrorReporter::ShowWarning(const RcString& text, UINT buttons) const {
    return MessageBoxA(nullptr, text.Text(), control_.GetUserTypeName().Text(),
                       MB_TASKMODAL | MB_ICONEXCLAMATION | buttons);
}

void DataErrorReporter::ReportDataError(HRESULT failure, HRESULT fallback, bool askCursor) {
    if (SUCCEEDED(failure)) return;
    // The event handler may let go of the control, which is still used after it returns.
    const auto alive = control_.KeepAlive();
    // The event takes a short, so only the low 16 bits are passed: 0x80040E21 becomes 3617.
    auto code = static_cast<short>(HRESULT_CODE(failure));
    RcString text = MessageText(FAILED(fallback) ? fallback : error::DataAccess);
    if (const auto cursor = control_.Binding().Cursor(); cursor && (askCursor || SUCCEEDED(fallback))) {
        RcString providerText;
        short providerCode = code;
        const HRESULT described = cursor->GetErrorInfo(providerText, providerCode);
        // The source has dealt with an error of its own.
        if (described == S_FALSE) return;
        // The code is taken over even when the cursor's text is empty. The control's text then
        // stays.
        if (described == S_OK && !providerText.IsEmpty()) text = providerText;
        if (described == S_OK) code = providerCode;
    }

    // The former text comes back on every way out, so a report made from within the handler does
    // not disturb this one.
    const ScopedValue reporting(errorText_, text);
    short response = VARIANT_TRUE;
    event::Error.Fire(control_, code, &response);
    if (!response) return;
    MessageBeep(MB_ICONEXCLAMATION);
    ShowWarning(text);
}

HRESULT DataErrorReporter::RaiseFieldError(int field) {
    const auto cursor = control_.Binding().Cursor();
    const ColumnList* fields = cursor ? cursor->GetColumnInfo() : nullptr;
    // A field outside the list, such as the default -1, is reported without a name.
    return control_.SetError(error::DataAccess,
                             fields && fields->Contains(field) ? fields->At(field)->name : RcString());
}

void DataErrorReporter::ShowEventError(DISPID event) const {
    const MemberTable* events = control_.GetClassInfo().GetMemberTable(GuidKind::EventInterface);
    RcString handler;
    if (const MemberEntry* declared = events ? events->Find(event) : nullptr) {
        // Builds the name as it stands in Basic code: the control's name, an underscore, the
        // event's name.
        handler = control_.GetDisplayName();
        handler.Append("_");
        handler.AppendString(declared->name);
    }
    MessageBeep(MB_ICONEXCLAMATION);
    ShowWarning(MessageText(error::InvalidWithinEvent, handler));
}

}  // namespace vtl
