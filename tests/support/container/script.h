#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/win32/interface_ptr.h"
#include "framework/win32/variant.h"

namespace vtl::test {

/// A value as a script sees it: it converts itself to whatever it is compared with.
class Value : public Variant {
public:
    Value() = default;
    Value(Variant value) : Variant(std::move(value)) {}

    /// Each of these throws `ScriptError` when the value cannot be converted.
    long Int() const { return Converted(VT_I4).lVal; }
    double Number() const { return Converted(VT_R8).dblVal; }
    bool Bool() const { return Converted(VT_BOOL).boolVal != VARIANT_FALSE; }
    std::string Text() const;

    bool operator==(const Value& other) const;
    bool operator==(std::string_view text) const { return Text() == text; }
    template <class Arithmetic>
    requires std::is_arithmetic_v<Arithmetic> || std::is_enum_v<Arithmetic>
    bool operator==(Arithmetic number) const {
        if constexpr (std::is_same_v<Arithmetic, bool>) {
            return Bool() == number;
        } else {
            return Number() == static_cast<double>(number);
        }
    }

private:
    Variant Converted(VARTYPE type) const;
};

std::ostream& operator<<(std::ostream& out, const Value& value);

/// How a late-bound call ended.
struct Outcome {
    /// What Invoke answered, or for DISP_E_EXCEPTION the exception's code.
    HRESULT result = S_OK;
    std::string description;
    Value value;

    /// The error number that a Basic program would see, such as 380; 0 for success; else the HRESULT.
    long Error() const;
};

struct ScriptError : std::runtime_error {
    ScriptError(std::string_view what, const Outcome& outcome);
};

/// Late-bound access to an automation object by paths such as `Splits(1).Columns("Name").Width`. A path's own
/// arguments are integers and quoted texts; `arguments` are added to those of its last member.
class ScriptObject {
public:
    using Arguments = std::vector<Variant>;

    ScriptObject() = default;
    explicit ScriptObject(IUnknown* object) : dispatch_(Query<IDispatch>(object)) {}

    Outcome TryGet(std::string_view path, Arguments arguments = {}) const;
    Outcome TryPut(std::string_view path, Variant value) const;
    Outcome TryCall(std::string_view path, Arguments arguments = {}) const;

    /// These throw `ScriptError` on failure.
    Value Get(std::string_view path, Arguments arguments = {}) const;
    void Put(std::string_view path, Variant value) const;
    Value Call(std::string_view path, Arguments arguments = {}) const;
    ScriptObject Object(std::string_view path, Arguments arguments = {}) const;
    /// What `For Each` gives for the collection at the path.
    std::vector<Value> Each(std::string_view path) const;

    IDispatch* Dispatch() const { return dispatch_.Get(); }

protected:
    void Attach(IUnknown* object) { dispatch_ = Query<IDispatch>(object); }

private:
    Outcome Follow(std::string_view path, WORD lastAccess, Arguments arguments) const;

    InterfacePtr<IDispatch> dispatch_;
};

/// Throws `ScriptError` for a failed result.
void Require(HRESULT result, std::string_view what);

}  // namespace vtl::test
