#pragma once

#include <cstdint>
#include <vector>

#include "framework/automation/reference_arguments.h"
#include "framework/win32/variant.h"

namespace vtl {

class AutoObject;
struct MemberEntry;

/// One late-bound call of a member: converts what the caller gave, calls the object, and converts its answer.
struct Invocation {
    AutoObject& object;
    const MemberEntry& member;
    // As given to IDispatch::Invoke.
    REFIID iid;
    LCID locale;
    WORD flags;
    DISPPARAMS& parameters;
    VARIANT* result;
    EXCEPINFO* exception;
    UINT* argumentError;

    [[nodiscard]] HRESULT Run();

private:
    HRESULT CallMethod();
    HRESULT Get();
    HRESULT GetFromValueObject();
    HRESULT PutToValueObject();
    /// Hands the call on to the default member of the object that the property answers.
    HRESULT PassToValueObject(VARIANT* answer);
    HRESULT Put();
    HRESULT ConvertPutValue(Variant& value) const;
    /// One value for each parameter up to the last that was given; omitted ones among them are Empty.
    /// `omitted`, when given, gets a bit for each of the first 64 arguments that the caller left out.
    HRESULT ConvertArguments(std::vector<Variant>& arguments, ReferenceArguments& references,
                             std::uint64_t* omitted = nullptr) const;
    HRESULT Answer(Variant value) const;

    bool HasNamedValue() const;
    size_t ParameterCount() const;
    size_t RequiredCount() const;
};

}  // namespace vtl
