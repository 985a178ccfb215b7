/*
 * Records why a call on an object failed, and builds the message when somebody asks. The three
 * `AutoObject` setters return the code they were given, so a caller can set the error and return
 * in one statement. What they store in `errors_` is read back by `TakeError` of another object, so
 * both then share one record.
 */
#include "framework/automation/error_record.h"

#include <string>

#include "framework/automation/auto_object.h"
#include "framework/server/resource_context.h"

namespace vtl {

ErrorRecord::ErrorRecord(std::shared_ptr<ResourceContext> resources, HRESULT code, RcString arguments)
    : resources_(std::move(resources)), code_(code), text_(std::move(arguments)) {}

// An exception that names no failure code still has to count as a failure, hence E_FAIL for a zero
// `scode`.
ErrorRecord::ErrorRecord(const EXCEPINFO& exception)
    : code_(exception.scode != 0 ? exception.scode : E_FAIL),
      text_(RcString::FromWide(exception.bstrDescription)),
      source_(RcString::FromWide(exception.bstrSource)),
      hasOwnTexts_(true) {}

RcString ErrorRecord::GetDescription() const {
    if (hasOwnTexts_) return text_;
    if (!IsControlError(code_)) return {};
    const RcString message = resources_ ? resources_->GetString(HRESULT_CODE(code_), text_.Text()) : RcString();
    // The number is the signed decimal of the whole code: control error 600 without a message
    // gives `<err:-2146827688>`.
    return message.IsEmpty() ? RcString("<err:" + std::to_string(code_) + ">") : message;
}

void ErrorRecord::Describe(EXCEPINFO& exception) const {
    Bstr source = source_.IsEmpty() ? Bstr() : Bstr(source_.View());
    Bstr description(GetDescription().View());
    exception = {.bstrSource = source.Detach(), .bstrDescription = description.Detach(), .scode = code_};
}

HRESULT AutoObject::SetError(HRESULT code, const RcString& arguments) {
    errors_.SetRecord(IsDescribedError(code) ? std::make_shared<ErrorRecord>(resources_, code, arguments) : nullptr);
    return code;
}

// Other codes leave the present record alone, while a control error replaces it, with null if
// `other` has no holder.
HRESULT AutoObject::TakeError(HRESULT code, IUnknown* other) {
    if (!IsControlError(code)) return code;
    const auto holder = Query<ErrorHolder>(other, IID_ErrorHolder);
    errors_.SetRecord(holder ? holder->GetRecord() : nullptr);
    return code;
}

HRESULT AutoObject::SetErrorFromException(HRESULT code, const EXCEPINFO& exception) {
    errors_.SetRecord(code == DISP_E_EXCEPTION ? std::make_shared<ErrorRecord>(exception) : nullptr);
    return code;
}

}  // namespace vtl
