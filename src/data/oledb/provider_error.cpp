#include "data/oledb/provider_error.h"

#include "data/oledb/source_interfaces.h"
#include "framework/win32/bstr.h"
#include "framework/win32/interface_ptr.h"
#include "framework/win32/ole_db.h"
#include "framework/win32/scope_exit.h"

namespace vtl {
namespace {

bool IsFlagged(IErrorRecords& records) {
    InterfacePtr<CustomErrorInterface> custom;
    LONG flag = 0;
    return SUCCEEDED(records.GetCustomErrorObject(0, __uuidof(CustomErrorInterface), custom.PutUnknown())) && custom &&
           SUCCEEDED(custom->GetFlag(&flag)) && flag != 0;
}

RcString Describe(IErrorRecords& records, ULONG record, LCID locale, IErrorInfo& fallback) {
    InterfacePtr<IErrorInfo> info;
    if (FAILED(records.GetErrorInfo(record, locale, info.Put()))) {
        records.GetErrorInfo(record, LOCALE_SYSTEM_DEFAULT, info.Put());
    }
    Bstr description;
    if (!info || FAILED(info->GetDescription(description.Put()))) fallback.GetDescription(description.Put());
    return RcString::FromWide(description.Get());
}

}  // namespace

std::optional<ProviderError> ReadProviderError(LCID locale) {
    InterfacePtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.Put()) != S_OK || !error) return std::nullopt;
    const ScopeExit putBack([&] { SetErrorInfo(0, error.Get()); });

    const auto records = error.As<IErrorRecords>();
    ULONG count = 0;
    if (!records || FAILED(records->GetRecordCount(&count)) || count == 0) return std::nullopt;
    const ULONG last = count - 1;
    ERRORINFO basics{};
    records->GetBasicErrorInfo(last, &basics);
    return ProviderError{Describe(*records, last, locale, *error), static_cast<short>(basics.dwMinor),
                         IsFlagged(*records)};
}

}  // namespace vtl
