/*
 * Parses member paths and carries them out through IDispatch, as a late-bound script would.
 * `Follow` cuts a path into steps, invokes each on the object that the one before returned, and
 * uses the requested access only for the last. Failures travel as an `Outcome`; the `Try` methods
 * return it, while the others pass it to `ValueOrThrow`, which turns it into a `ScriptError`.
 * `Value` adds the conversions and comparisons for the results.
 */
#include "support/container/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace vtl::test {
namespace {

using Arguments = ScriptObject::Arguments;

// With both flags a step reaches its member whether the object implements it as a property or as a
// method.
constexpr WORD GetOrCall = DISPATCH_PROPERTYGET | DISPATCH_METHOD;

struct Step {
    std::string_view name;
    Arguments arguments;
};

// Leaves the ending character in `rest` for the caller to skip. When none is found, everything
// that remains is taken.
std::string_view TakeUntil(std::string_view& rest, std::string_view ends) {
    const std::string_view taken = rest.substr(0, rest.find_first_of(ends));
    rest.remove_prefix(taken.size());
    return taken;
}

bool Skip(std::string_view& rest, char expected) {
    if (!rest.starts_with(expected)) return false;
    rest.remove_prefix(1);
    return true;
}

Variant TakeArgument(std::string_view& rest) {
    while (Skip(rest, ' ')) continue;
    // Inside quotes a comma or bracket is plain text, so `"a,b)"` is one argument; the next quote
    // ends it, as there is no escape for one.
    if (Skip(rest, '"')) {
        const Variant text(TakeUntil(rest, "\""));
        Skip(rest, '"');
        return text;
    }
    const std::string_view digits = TakeUntil(rest, ",)");
    long number = 0;
    // Text that does not start with an integer throws, with that text as the message's subject.
    if (std::from_chars(digits.begin(), digits.end(), number).ec != std::errc()) Require(E_INVALIDARG, digits);
    return number;
}

// From `Splits(1).Columns` this takes the name `Splits` with the argument 1 and leaves `Columns`.
// An opening bracket must be followed by at least one argument, so `Splits()` throws.
Step TakeStep(std::string_view& rest) {
    Step step{TakeUntil(rest, ".(")};
    if (Skip(rest, '(')) {
        do step.arguments.push_back(TakeArgument(rest));
        while (Skip(rest, ','));
        Skip(rest, ')');
    }
    Skip(rest, '.');
    return step;
}

Outcome Invoke(IDispatch& object, DISPID member, WORD access, Arguments arguments) {
    const bool isPut = access & DISPATCH_PROPERTYPUT;
    DISPID putValue = DISPID_PROPERTYPUT;
    // DISPPARAMS holds its arguments last to first. The value of a put, which is appended last,
    // thus comes first, where the single named argument DISPID_PROPERTYPUT must stand.
    std::ranges::reverse(arguments);
    DISPPARAMS parameters{arguments.data(), isPut ? &putValue : nullptr, static_cast<UINT>(arguments.size()), isPut};

    Outcome outcome;
    EXCEPINFO exception{};
    outcome.result = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, access, &parameters,
                                   isPut ? nullptr : outcome.value.Put(), &exception, nullptr);
    // The caller owns the strings of an EXCEPINFO, so all three are adopted to free them, even
    // though only the description is used.
    const Bstr texts[] = {Bstr::Adopt(exception.bstrDescription), Bstr::Adopt(exception.bstrSource),
                          Bstr::Adopt(exception.bstrHelpFile)};
    // An exception may carry a full code in `scode` or only a number in `wCode`. The number is
    // packed as a control error: 380 becomes 0x800A017C, from which `Outcome::Error` gets 380
    // back.
    if (outcome.result == DISP_E_EXCEPTION) {
        outcome.description = texts[0].Ansi();
        outcome.result =
            exception.scode ? exception.scode : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, exception.wCode);
    }
    return outcome;
}

/// A step without a name reaches the default member.
Outcome InvokeStep(IDispatch* object, Step step, WORD access) {
    // `Follow` arrives here with null when the previous step returned something other than an
    // automation object.
    if (!object) return {E_POINTER, "Object required"};
    DISPID member = DISPID_VALUE;
    if (!step.name.empty()) {
        Bstr name(step.name);
        const HRESULT result = object->GetIDsOfNames(IID_NULL, name.InOut(), 1, LOCALE_USER_DEFAULT, &member);
        if (FAILED(result)) return {result, "No member " + std::string(step.name)};
    }
    return Invoke(*object, member, access, std::move(step.arguments));
}

Value ValueOrThrow(Outcome outcome, std::string_view path) {
    if (FAILED(outcome.result)) throw ScriptError(path, outcome);
    return std::move(outcome.value);
}

std::string Describe(std::string_view what, const Outcome& outcome) {
    char code[48];
    std::snprintf(code, sizeof code, " failed with 0x%08lX (%ld) ", outcome.result, outcome.Error());
    return std::string(what) + code + outcome.description;
}

}  // namespace

std::string Value::Text() const { return Bstr(BstrView(Converted(VT_BSTR).bstrVal)).Ansi(); }

// Values of different types are never equal here. Byte arrays compare by content and objects by
// pointer; the rest compare as text, except Null, which has no text and would make `Text` throw.
bool Value::operator==(const Value& other) const {
    if (vt != other.vt) return false;
    if (vt == (VT_ARRAY | VT_UI1)) return std::ranges::equal(ElementsOf<BYTE>(parray), ElementsOf<BYTE>(other.parray));
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) return punkVal == other.punkVal;
    return IsNull() || Text() == other.Text();
}

Variant Value::Converted(VARTYPE type) const {
    Variant copy(*this);
    Require(copy.ChangeType(type), "converting a value of type " + std::to_string(vt));
    return copy;
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    Value text = value;
    // Objects are kept from the conversion because turning one into text would read its default
    // property.
    if (!ObjectOf(value) && SUCCEEDED(text.ChangeType(VT_BSTR))) out << text.Text() << ' ';
    return out << "(type " << value.vt << ')';
}

long Outcome::Error() const {
    if (SUCCEEDED(result)) return 0;
    // Control errors give their low 16 bits, so 0x800A017C yields 380; other failures keep the
    // whole HRESULT.
    return HRESULT_FACILITY(result) == FACILITY_CONTROL ? HRESULT_CODE(result) : result;
}

ScriptError::ScriptError(std::string_view what, const Outcome& outcome) : runtime_error(Describe(what, outcome)) {}

void Require(HRESULT result, std::string_view what) { ValueOrThrow({result}, what); }

Outcome ScriptObject::TryGet(std::string_view path, Arguments arguments) const {
    return Follow(path, GetOrCall, std::move(arguments));
}

Outcome ScriptObject::TryPut(std::string_view path, Variant value) const {
    const WORD access =
        DISPATCH_PROPERTYPUT | (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? DISPATCH_PROPERTYPUTREF : 0);
    return Follow(path, access, {std::move(value)});
}

Outcome ScriptObject::TryCall(std::string_view path, Arguments arguments) const {
    return Follow(path, DISPATCH_METHOD, std::move(arguments));
}

Value ScriptObject::Get(std::string_view path, Arguments arguments) const {
    return ValueOrThrow(TryGet(path, std::move(arguments)), path);
}

void ScriptObject::Put(std::string_view path, Variant value) const {
    ValueOrThrow(TryPut(path, std::move(value)), path);
}

Value ScriptObject::Call(std::string_view path, Arguments arguments) const {
    return ValueOrThrow(TryCall(path, std::move(arguments)), path);
}

ScriptObject ScriptObject::Object(std::string_view path, Arguments arguments) const {
    ScriptObject object(ObjectOf(Get(path, std::move(arguments))));
    // A result that is not an automation object is reported as a type mismatch instead of giving
    // an empty `ScriptObject`.
    Require(object.dispatch_ ? S_OK : DISP_E_TYPEMISMATCH, path);
    return object;
}

std::vector<Value> ScriptObject::Each(std::string_view path) const {
    const ScriptObject collection = path.empty() ? *this : Object(path);
    // DISPID_NEWENUM is the standard member that supplies a collection's enumerator, so no name is
    // looked up.
    const Value source = ValueOrThrow(Invoke(*collection.dispatch_, DISPID_NEWENUM, GetOrCall, {}), path);
    const auto enumerator = Query<IEnumVARIANT>(ObjectOf(source));
    Require(enumerator ? S_OK : E_NOINTERFACE, path);

    std::vector<Value> items;
    // Any answer but S_OK ends the loop, an error as well as the end of the collection.
    for (Value item; enumerator->Next(1, item.Put(), nullptr) == S_OK;) items.push_back(item);
    return items;
}

Outcome ScriptObject::Follow(std::string_view path, WORD lastAccess, Arguments arguments) const {
    InterfacePtr<IDispatch> object = dispatch_;
    Step step = TakeStep(path);
    // In `Splits(1).Columns("Name").Width` the loop invokes the first two steps and leaves `Width`
    // for the last call. An empty path skips the loop, and its nameless step reaches the default
    // member.
    for (; !path.empty(); step = TakeStep(path)) {
        const Outcome inner = InvokeStep(object.Get(), std::move(step), GetOrCall);
        if (FAILED(inner.result)) return inner;
        object = Query<IDispatch>(ObjectOf(inner.value));
    }
    // The caller's arguments follow those in the path: putting "x" at `Item(2)` gives 2 and then
    // "x", so the value put is last, as `Invoke` expects.
    std::ranges::move(arguments, std::back_inserter(step.arguments));
    return InvokeStep(object.Get(), std::move(step), lastAccess);
}

}  // namespace vtl::test
