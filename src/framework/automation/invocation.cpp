/*
 * Carries out one IDispatch call on a member of an object. `Run` picks a method call, a read, a
 * write or a pass to the object that a property returns. The first three convert the caller's
 * arguments to the declared types, call the object and then write changed reference arguments
 * back. Results go out through `Answer`, which converts them for the caller. Most failures to
 * place or convert an argument also report its index through `argumentError`.
 */
#include "framework/automation/invocation.h"

#include <algorithm>
#include <cmath>

#include <olectl.h>

#include "framework/automation/auto_object.h"
#include "framework/automation/member_table.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

// The two refusals differ by what was refused: the value put into a property, or an argument of a
// call.
constexpr HRESULT InvalidValue = CTL_E_INVALIDPROPERTYVALUE;
constexpr HRESULT InvalidArgument = CTL_E_ILLEGALFUNCTIONCALL;

// Only this module can make or free a VT_BLOB value, so a block crosses the interface as an array of bytes.

/// `refusal` is what a number that no single or double property or argument can mean answers: NaN or an infinity,
/// which the platform would pass on, and which no size, position or count can be.
HRESULT ConvertIncoming(Variant& converted, const VARIANT& source, const MemberType& type, HRESULT refusal) {
    if (source.vt == VT_BLOB) return DISP_E_TYPEMISMATCH;
    if (type.vt == VT_R4 || type.vt == VT_R8) {
        if (const auto number = FloatingValue(source); number && !std::isfinite(*number)) return refusal;
    }
    if (type.vt != VT_BLOB) return type.Coerce(converted, source);

    // A block may come as an array of strings, which passes unchanged, or as an array of bytes,
    // which becomes a VT_BLOB value. Other content is a type mismatch.
    VTL_RETURN_IF_FAILED(CoerceVariant(converted, source, VT_VARIANT));
    if (converted.vt == (VT_ARRAY | VT_BSTR)) return S_OK;
    if (converted.vt != ByteArrayType) return DISP_E_TYPEMISMATCH;
    const auto bytes = ElementsOf<std::uint8_t>(converted.parray);
    converted = Variant::FromBlob({bytes.begin(), bytes.end()});
    return S_OK;
}

HRESULT ConvertOutgoing(Variant& value, const MemberType& type) {
    // This comes before the checks of the declared type, since a block must leave as a byte array
    // even when the member is declared VT_BLOB and gets no further conversion.
    if (value.vt == VT_BLOB) value = Variant(SafeArray::FromBytes(BlobBytes(value)), VT_UI1);
    if (type.vt == VT_VOID) value.Clear();
    if (type.vt == VT_VOID || type.vt == VT_BLOB) return S_OK;
    // An object member without a value answers a null object instead of an empty value.
    if (value.IsEmpty() && type.IsObject()) value = static_cast<IUnknown*>(nullptr);
    return CoerceVariant(value, value, type.vt & ~VT_BYREF);
}

HRESULT FailArgument(HRESULT failure, size_t index, UINT* errorIndex) {
    if (errorIndex) *errorIndex = static_cast<UINT>(index);
    return failure;
}

}  // namespace

HRESULT Invocation::Run() {
    if (!member.readable && !member.writable) return member.method ? CallMethod() : DISP_E_MEMBERNOTFOUND;
    // A property that the class dispatches as a method is read through the method, however the caller asks.
    if (member.method && !(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) return CallMethod();
    // A script engine may ask for a collection's enumerator as a method.
    if (flags & DISPATCH_PROPERTYGET || (member.dispid == DISPID_NEWENUM && flags & DISPATCH_METHOD)) return Get();
    // The last way to serve a write to a read-only property: it returns an object, and the call
    // has arguments besides the value. `Items(key) = value` has two arguments of which one is
    // named, so it passes.
    if (!member.writable && member.indexed && member.result.vt == VT_DISPATCH &&
        parameters.cArgs > parameters.cNamedArgs) {
        return PutToValueObject();
    }
    return member.writable ? Put() : DISP_E_MEMBERNOTFOUND;
}

HRESULT Invocation::CallMethod() {
    std::vector<Variant> arguments;
    ReferenceArguments references;
    std::uint64_t omitted = 0;
    VTL_RETURN_IF_FAILED(ConvertArguments(arguments, references, &omitted));
    Variant value;
    const HRESULT outcome = object.InvokeMethod(member.dispid, Arguments(arguments, omitted), value);
    if (FAILED(outcome)) return outcome;
    // References are written back only after the method succeeded, and before the result is handed
    // over, so a failure here leaves `result` untouched.
    VTL_RETURN_IF_FAILED(references.WriteBack(argumentError));
    VTL_RETURN_IF_FAILED(Answer(std::move(value)));
    // Returns the method's own code, because a success other than S_OK would otherwise be lost.
    return outcome;
}

HRESULT Invocation::Get() {
    if (!result || !member.readable) return DISP_E_MEMBERNOTFOUND;
    if (parameters.cArgs > 0 && member.indexed && member.result.vt == VT_DISPATCH) return GetFromValueObject();
    // Checked here because `ConvertArguments` would answer DISP_E_PARAMNOTFOUND for the same call.
    if (parameters.cArgs == 0 && RequiredCount() > 0) return DISP_E_BADPARAMCOUNT;

    std::vector<Variant> arguments;
    ReferenceArguments references;
    VTL_RETURN_IF_FAILED(ConvertArguments(arguments, references));
    Variant value;
    // The list is also empty when the caller passed nothing but omitted optional arguments; that
    // reads the plain property.
    VTL_RETURN_IF_FAILED(arguments.empty() ? object.GetProperty(member.dispid, value)
                                           : object.GetIndexedProperty(member.dispid, Arguments(arguments), value));
    VTL_RETURN_IF_FAILED(references.WriteBack(argumentError));
    return Answer(std::move(value));
}

HRESULT Invocation::GetFromValueObject() { return PassToValueObject(result); }

/// A script writes `Object.Items(key) = value` for the default member of the collection that the property returns.
HRESULT Invocation::PutToValueObject() { return PassToValueObject(nullptr); }

// Reads the property without arguments and repeats the call on the default member of the object it
// returns. Parameters, flags and exception pass on unchanged, so that object converts the
// arguments and judges their number.
HRESULT Invocation::PassToValueObject(VARIANT* answer) {
    Variant value;
    VTL_RETURN_IF_FAILED(object.GetProperty(member.dispid, value));
    VTL_RETURN_IF_FAILED(ConvertOutgoing(value, member.result));
    if (value.vt != VT_DISPATCH || !value.pdispVal) return DISP_E_TYPEMISMATCH;
    // From here on a failure is the other object's to describe.
    object.SetError(S_OK);
    return value.pdispVal->Invoke(DISPID_VALUE, iid, locale, flags, &parameters, answer, exception, argumentError);
}

HRESULT Invocation::Put() {
    if (parameters.cArgs == 0) return DISP_E_PARAMNOTFOUND;
    Variant value;
    // The object chooses the code for a value that cannot be converted, and `SetError` records it
    // if it is a described one.
    if (const HRESULT converted = ConvertPutValue(value); FAILED(converted))
        return object.SetError(object.RefuseConversion(member.dispid, converted));

    HRESULT outcome;
    // A single argument that is named is the value itself, so there is no index and the plain
    // property is put.
    if (parameters.cArgs == 1 && parameters.cNamedArgs == 1) {
        if (RequiredCount() > 0) return DISP_E_BADPARAMCOUNT;
        outcome = object.PutProperty(member.dispid, std::move(value));
    } else {
        std::vector<Variant> arguments;
        ReferenceArguments references;
        VTL_RETURN_IF_FAILED(ConvertArguments(arguments, references));
        outcome = object.PutIndexedProperty(member.dispid, Arguments(arguments), value);
        if (SUCCEEDED(outcome)) VTL_RETURN_IF_FAILED(references.WriteBack(argumentError));
    }
    // A refused value leaves the object's modified state as it was.
    if (SUCCEEDED(outcome)) object.SetModified(true);
    return outcome;
}

HRESULT Invocation::ConvertPutValue(Variant& value) const {
    // Invoke takes arguments in reverse, and the value of a put is the last one, so it stands
    // first.
    const VARIANT& source = parameters.rgvarg[0];
    // The property table describes a property's first entry, which is not the put function.
    const MemberEntry* described = object.FindMember(member.dispid);
    // An object given for such a property is copied as it is; other values go through the
    // conversions below.
    if (described && described->subObject && ObjectOf(source)) return CopyVariant(value, source);
    // A put function takes the value as its last parameter, after the indexes.
    if (member.putFunction) return ConvertIncoming(value, source, member.parameters.back(), InvalidValue);
    // Any object will do here: an item may be assigned a property set, which has no dispatch interface.
    if (member.result.IsObject()) return ConvertIncoming(value, source, MemberType{VT_UNKNOWN}, InvalidValue);
    return ConvertIncoming(value, source, member.result, InvalidValue);
}

// Sorts the caller's arguments into the order of the declaration, then converts them. In `f(a, b)`
// the caller's array holds b at 0 and a at 1, so a is read from place 2 - 1 - 0 = 1. Named
// arguments occupy the front of that array and carry the index of their parameter.
HRESULT Invocation::ConvertArguments(std::vector<Variant>& arguments, ReferenceArguments& references,
                                     std::uint64_t* omitted) const {
    std::vector<const VARIANT*> sources(ParameterCount());
    const size_t positional = parameters.cArgs - parameters.cNamedArgs;
    if (positional > sources.size()) return FailArgument(DISP_E_BADPARAMCOUNT, sources.size(), argumentError);
    for (size_t index = 0; index < positional; ++index)
        sources[index] = &parameters.rgvarg[parameters.cArgs - 1 - index];
    // The value of a put is named too, but is no parameter here, so it is skipped.
    for (size_t named = HasNamedValue() ? 1 : 0; named < parameters.cNamedArgs; ++named) {
        const auto index = static_cast<size_t>(parameters.rgdispidNamedArgs[named]);
        // A negative id turns into a huge index and is refused, as is a parameter that was already
        // given.
        if (index >= sources.size() || sources[index]) return FailArgument(DISP_E_PARAMNOTFOUND, named, argumentError);
        sources[index] = &parameters.rgvarg[named];
    }

    for (size_t index = 0; index < sources.size(); ++index) {
        if (!sources[index] || IsMissing(*sources[index])) {
            if (index < RequiredCount()) return DISP_E_PARAMNOTFOUND;
            // Parameter 2 sets bit 2, which is the value 4. Parameters from 64 on have no bit.
            if (omitted && index < 64) *omitted |= std::uint64_t{1} << index;
            continue;
        }
        // Grows only for arguments that are present: omitted ones at the end leave the list
        // shorter, and those in between become empty values.
        arguments.resize(index + 1);
        const MemberType& declared = member.parameters[index];
        // A reference of exactly the declared type goes through the ordinary conversion. Anything
        // else given for a by-reference parameter goes to `references`, which the callers write
        // back after success.
        const HRESULT converted = (declared.vt & VT_BYREF) && sources[index]->vt != declared.vt
                                      ? references.Refer(*sources[index], declared.vt, index, arguments[index])
                                      : ConvertIncoming(arguments[index], *sources[index], declared, InvalidArgument);
        if (FAILED(converted)) return FailArgument(converted, index, argumentError);
    }
    return S_OK;
}

// A caller that wants no result gets success without a conversion. Otherwise Detach hands the
// value over, and the caller must free it.
HRESULT Invocation::Answer(Variant value) const {
    if (!result) return S_OK;
    VTL_RETURN_IF_FAILED(ConvertOutgoing(value, member.result));
    *result = value.Detach();
    return S_OK;
}

bool Invocation::HasNamedValue() const {
    return member.writable && parameters.cNamedArgs > 0 && parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
}

// A put function declared with an index and a value has two parameters, but one when the value
// comes as the named argument.
size_t Invocation::ParameterCount() const {
    return member.parameters.size() - (member.putFunction && HasNamedValue() ? 1 : 0);
}

size_t Invocation::RequiredCount() const {
    // The minimum keeps the unsigned difference from wrapping: with one parameter and an optional
    // count of two the answer is 0.
    return ParameterCount() - std::min<size_t>(member.optionalCount, ParameterCount());
}

}  // namespace vtl
