// The list's print settings and its exports.

#include "controls/properties/control_members.h"
#include "controls/properties/member_router.h"
#include "objects/printing/print_infos_collection.h"
#include "objects/printing/row_export.h"
#include "resources/dispids.h"

namespace vtl {
namespace {

namespace id = dispid::control;

// Makes a RowExport member into a function that MemberRoute::Call accepts. Exports() is looked up
// at each call, so the route is tied to no particular control.
auto ExportMethod(HRESULT (RowExport::*method)(const Arguments&)) {
    return
        [method](BoundControl& control, const Arguments& arguments) { return (control.Exports().*method)(arguments); };
}

// The lambda takes two parameters, so MemberRoute::Get picks its form for reads that can fail and
// passes the HRESULT on.
auto ExportProperty(HRESULT (RowExport::*property)(Variant&)) {
    return [property](BoundControl& control, Variant& value) { return (control.Exports().*property)(value); };
}

// Reads the default property of a collection made just for this. `infos` must live until TakeError
// has run, as the error is taken from that object.
HRESULT GetDefaultPrintInfo(BoundControl& control, Variant& value) {
    const auto infos = MakeCom<PrintInfosCollection>(control);
    return control.TakeError(infos->GetProperty(DISPID_VALUE, value), infos.Get());
}

}  // namespace

void AddPrintingMembers(MemberRouter& router) {
    router.On(id::PrintInfos).Get([](BoundControl& control) {
        return MakeCom<PrintInfosCollection>(control)->AsVariant();
    });
    router.On(id::PrintInfo).Get(GetDefaultPrintInfo);

    router.On(id::ExportToFile).Call(ExportMethod(&RowExport::ExportToFile));
    router.On(id::ExportToDelimitedFile).Call(ExportMethod(&RowExport::ExportToDelimitedFile));
    router.On(id::ExportBegin).Call(ExportMethod(&RowExport::ExportBegin));
    router.On(id::ExportRows).Call(ExportMethod(&RowExport::ExportRows));
    // ExportEnd takes no arguments, so it does not fit ExportMethod and gets a lambda of its own.
    router.On(id::ExportEnd).Call([](BoundControl& control) { return control.Exports().ExportEnd(); });
    router.On(id::ExportEOF).Get(ExportProperty(&RowExport::GetExportEOF));
    router.On(id::ExportNextBookmark).Get(ExportProperty(&RowExport::GetExportNextBookmark));
}

}  // namespace vtl
