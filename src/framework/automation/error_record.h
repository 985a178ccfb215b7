#pragma once

#include <memory>

#include "framework/automation/interface_part.h"
#include "framework/util/rc_string.h"

namespace vtl {

class ResourceContext;

/// Control errors below this number are Basic's own, whose texts the container has.
inline constexpr int FirstDescribedError = 600;

constexpr HRESULT ControlError(int number) { return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number); }
constexpr bool IsControlError(HRESULT code) { return FAILED(code) && HRESULT_FACILITY(code) == FACILITY_CONTROL; }
/// Whether the code is one that carries a record and a description.
constexpr bool IsDescribedError(HRESULT code) {
    return IsControlError(code) && HRESULT_CODE(code) >= FirstDescribedError;
}

/// Why a call failed. A control error's message is looked up only when somebody asks for it.
class ErrorRecord {
public:
    /// `arguments` fills the message's placeholders. The context may be null.
    ErrorRecord(std::shared_ptr<ResourceContext> resources, HRESULT code, RcString arguments);
    /// An error that comes with its own texts.
    explicit ErrorRecord(const EXCEPINFO& exception);

    HRESULT Code() const { return code_; }
    const RcString& Source() const { return source_; }
    RcString GetDescription() const;
    /// Overwrites `exception`, whose texts the caller then owns.
    void Describe(EXCEPINFO& exception) const;

private:
    std::shared_ptr<ResourceContext> resources_;
    HRESULT code_;
    RcString text_;
    RcString source_;
    bool hasOwnTexts_ = false;
};

/// Private to the framework: answered with the object's `ErrorHolder`.
inline constexpr IID IID_ErrorHolder{0x5c1f7e42, 0x93ab, 0x4d06, {0xb1, 0x7e, 0x2a, 0x64, 0xd8, 0x0c, 0x39, 0xf5}};

/// The last error of an object, which it may share with the object that caused it.
class ErrorHolder : public InterfacePart<IUnknown, IUnknown> {
public:
    using InterfacePart::InterfacePart;

    /// Null when there is none.
    const std::shared_ptr<const ErrorRecord>& GetRecord() const { return record_; }
    void SetRecord(std::shared_ptr<const ErrorRecord> record) { record_ = std::move(record); }

private:
    std::shared_ptr<const ErrorRecord> record_;
};

}  // namespace vtl
