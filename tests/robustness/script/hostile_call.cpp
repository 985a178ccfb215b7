/*
 * Builds argument lists from values that a scripted member is unlikely to expect, passes them
 * through IDispatch::Invoke and judges what comes back. A kind is a plain number below
 * ArgumentKindCount; HostileArguments::Add turns it into a Variant, and by-reference kinds point
 * into cells that the list keeps. CallHostile lays the list out as a DISPPARAMS, hands it to
 * InvokeHostile and then looks for arguments altered in place. InvokeHostile folds an exception
 * into one HRESULT and records an unsound answer as the outcome's fault. The list must outlive the
 * call, because the raw copies given to Invoke share its strings, objects and arrays.
 */
#include "hostile_call.h"

#include <climits>
#include <cmath>
#include <limits>

#include "framework/win32/bstr.h"
#include "framework/win32/safe_array.h"

namespace vtl::test {
namespace {

/// A name that a member which writes files would take as a path in the current folder.
constexpr char FileName[] = "hostile.txt";
constexpr char FolderElsewhere[] = "vtl_hostile_elsewhere";
// The matching entry in KindNames spells this number out, so the two change together.
constexpr size_t LongTextLength = 100'000;

// The position of an enumerator is the kind number that callers pass. The tests write some as
// literals, 0 for Empty and 6 for Zero, so a new kind belongs after those and before Count, which
// must stay last.
enum class Kind {
    Empty,
    Null,
    Nothing,
    NothingUnknown,
    Missing,
    ErrorValue,
    Zero,
    MinusOne,
    Smallest,
    Largest,
    SmallestShort,
    HugeDouble,
    NegativeHugeDouble,
    NotANumber,
    Infinity,
    LargestCurrency,
    FarDate,
    True,
    NullText,
    EmptyText,
    NumberText,
    PathText,
    PathElsewhereText,
    LongText,
    Font,
    Stranger,
    ArrayOfVariants,
    ArrayOfTwoDimensions,
    ReferenceToText,
    ReferenceToShort,
    ReferenceToLong,
    ReferenceToVariant,
    ReferenceToEmptyVariant,
    Count
};

// Indexed by Kind, so the order must match the enumeration. The text matters too: a test finds the
// path kind by looking for "a file name".
constexpr const char* KindNames[] = {"Empty",
                                     "Null",
                                     "Nothing",
                                     "Nothing as IUnknown",
                                     "missing",
                                     "an error value",
                                     "0",
                                     "-1",
                                     "INT_MIN",
                                     "INT_MAX",
                                     "-32768",
                                     "1e308",
                                     "-1e308",
                                     "NaN",
                                     "infinity",
                                     "the largest currency",
                                     "a far date",
                                     "True",
                                     "a null text",
                                     "an empty text",
                                     "a number as text",
                                     "a file name",
                                     "a file name in another folder",
                                     "a text of 100,000 characters",
                                     "a font",
                                     "an object of the wrong kind",
                                     "an array of variants",
                                     "an array of two dimensions",
                                     "a text by reference",
                                     "a short by reference",
                                     "a long by reference",
                                     "a variant by reference",
                                     "a variable that holds Empty, by reference"};
// Catches a name that was left out or added, but not two names in the wrong order.
static_assert(std::size(KindNames) == static_cast<size_t>(Kind::Count));

// Sets the type tag alone; apart from NullText, the callers fill in the matching union member
// next.
Variant OfType(VARTYPE type) {
    Variant value;
    value.vt = type;
    return value;
}

// When the font cannot be created the result is a default Variant, though IsObjectKind still
// counts the kind as an object.
Variant FontObject() {
    FONTDESC description{
        sizeof description, const_cast<LPOLESTR>(L"Arial"), {90000, 0}, FW_BOLD, ANSI_CHARSET, FALSE, FALSE, FALSE};
    InterfacePtr<IDispatch> font;
    if (FAILED(OleCreateFontIndirect(&description, IID_IFontDisp, font.PutVoid()))) return {};
    return Variant(font.Get());
}

// Each bound is an element count followed by a lower index, so {2, -1} covers the indexes -1 and
// 0.
Variant ArrayOf(std::span<const SAFEARRAYBOUND> bounds) {
    SafeArray array(VT_VARIANT, bounds);
    return Variant(std::move(array), VT_VARIANT);
}

}  // namespace

std::string FolderOfFileNameElsewhere() {
    char temporary[MAX_PATH] = "";
    // The path that this gives ends in a backslash, so the folder name can be appended directly.
    GetTempPathA(MAX_PATH, temporary);
    // One folder for each process, since programs that share a temporary folder may run side by side.
    return std::string(temporary) + FolderElsewhere + std::to_string(GetCurrentProcessId());
}

size_t ArgumentKindCount() { return static_cast<size_t>(Kind::Count); }

// The index is not checked: kind must be less than ArgumentKindCount().
std::string_view ArgumentKindName(size_t kind) { return KindNames[kind]; }

bool IsObjectKind(size_t kind) { return kind == size_t(Kind::Font) || kind == size_t(Kind::Stranger); }

// The callee may have replaced a string through its reference, so this frees whatever each cell
// holds now, which may be null.
HostileArguments::~HostileArguments() {
    for (BSTR text : texts_) SysFreeString(text);
}

// The cells live in deques because appending to a deque leaves its elements where they are. In a
// vector, a second by-reference argument of the same type could move the first cell and leave the
// earlier Variant pointing at freed memory.
void HostileArguments::Add(size_t kind) {
    Variant& value = values.emplace_back();
    switch (static_cast<Kind>(kind)) {
        case Kind::Empty: break;
        case Kind::Null: value = Variant::Null(); break;
        case Kind::Nothing: value = Variant(static_cast<IDispatch*>(nullptr)); break;
        case Kind::NothingUnknown: value = Variant(static_cast<IUnknown*>(nullptr)); break;
        case Kind::Missing: value = Variant::Missing(); break;
        case Kind::ErrorValue:
            value = OfType(VT_ERROR);
            value.scode = E_FAIL;
            break;
        case Kind::Zero: value = Variant(0); break;
        case Kind::MinusOne: value = Variant(-1); break;
        case Kind::Smallest: value = Variant(static_cast<long>(INT_MIN)); break;
        case Kind::Largest: value = Variant(static_cast<long>(INT_MAX)); break;
        case Kind::SmallestShort: value = Variant(static_cast<short>(SHRT_MIN)); break;
        case Kind::HugeDouble: value = Variant(1e308); break;
        case Kind::NegativeHugeDouble: value = Variant(-1e308); break;
        case Kind::NotANumber: value = Variant(std::numeric_limits<double>::quiet_NaN()); break;
        case Kind::Infinity: value = Variant(std::numeric_limits<double>::infinity()); break;
        case Kind::LargestCurrency: value = Variant(CY{.int64 = LLONG_MAX}); break;
        case Kind::FarDate:
            value = OfType(VT_DATE);
            value.date = 1e300;
            break;
        case Kind::True: value = Variant(true); break;
        case Kind::NullText: value = OfType(VT_BSTR); break;
        case Kind::EmptyText: value = Variant(""); break;
        case Kind::NumberText: value = Variant("12"); break;
        case Kind::PathText: value = Variant(FileName); break;
        case Kind::PathElsewhereText: value = Variant(FolderOfFileNameElsewhere() + "\\" + FileName); break;
        case Kind::LongText: value = Variant(std::string(LongTextLength, 'W')); break;
        case Kind::Font: value = FontObject(); break;
        case Kind::Stranger: value = Variant(stranger_); break;
        case Kind::ArrayOfVariants: {
            const SAFEARRAYBOUND bounds[] = {{3, 0}};
            value = ArrayOf(bounds);
            break;
        }
        case Kind::ArrayOfTwoDimensions: {
            // Four elements in all; the second dimension starts below zero, which catches code
            // that assumes a lower bound of 0.
            const SAFEARRAYBOUND bounds[] = {{2, 0}, {2, -1}};
            value = ArrayOf(bounds);
            break;
        }
        case Kind::ReferenceToText:
            texts_.push_back(SysAllocString(L"by reference"));
            value = OfType(VT_BYREF | VT_BSTR);
            // Points at the cell rather than at the characters, so the callee can swap the string
            // itself.
            value.pbstrVal = &texts_.back();
            break;
        case Kind::ReferenceToShort:
            value = OfType(VT_BYREF | VT_I2);
            value.piVal = &shorts_.emplace_back(static_cast<short>(-1));
            break;
        case Kind::ReferenceToLong:
            value = OfType(VT_BYREF | VT_I4);
            value.plVal = &longs_.emplace_back(LONG_MAX);
            break;
        case Kind::ReferenceToVariant:
            value = OfType(VT_BYREF | VT_VARIANT);
            value.pvarVal = &variants_.emplace_back(Variant::Null());
            break;
        case Kind::ReferenceToEmptyVariant:
            // What a script passes for a variable that it has not yet set.
            value = OfType(VT_BYREF | VT_VARIANT);
            value.pvarVal = &variants_.emplace_back();
            break;
        case Kind::Count: break;
    }
}

// Expects the DISPPARAMS in Invoke's own order and does not touch them. At most one fault is kept,
// and a later check overwrites an earlier one.
HostileOutcome InvokeHostile(IDispatch& object, DISPID member, WORD access, DISPPARAMS* parameters, bool wantsValue,
                             UINT* argumentError) {
    HostileOutcome outcome;
    EXCEPINFO exception{};
    Variant& value = outcome.value;
    outcome.result = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, access, parameters,
                                   wantsValue ? &value : nullptr, &exception, argumentError);
    // A server may postpone filling in the exception, so this must run before its strings and
    // codes are read.
    if (outcome.result == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    // Takes over the three strings so that they are freed on return; without an exception the
    // zeroed structure normally leaves them null.
    const Bstr texts[] = {Bstr::Adopt(exception.bstrDescription), Bstr::Adopt(exception.bstrSource),
                          Bstr::Adopt(exception.bstrHelpFile)};
    if (outcome.result == DISP_E_EXCEPTION) {
        // An exception reports its error in either scode or wCode. With scode 0, a wCode of 380
        // becomes 0x800A017C; with both 0 the result still fails, as 0x800A0000, but the fault is
        // recorded.
        if (exception.scode >= 0 && exception.wCode == 0) outcome.fault = "an exception without an error";
        outcome.result =
            exception.scode ? exception.scode : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, exception.wCode);
    }
    // Objects, texts and arrays are the values that would leak if the caller ignored them; a plain
    // number left beside a failure is let pass.
    if (FAILED(outcome.result) && (ObjectOf(value) || value.vt == VT_BSTR || (value.vt & VT_ARRAY))) {
        // A caller that sees the failure need not free what came back with it.
        outcome.fault = "a failure that also gave back a value of type " + std::to_string(value.vt);
    } else if (value.vt == VT_BSTR && value.bstrVal) {
        // Reads the length and the last character, which a wrongly made text would not have.
        const UINT length = SysStringLen(value.bstrVal);
        // The length comes from the prefix stored before the characters, so for "12" this reads
        // index 2.
        if (value.bstrVal[length] != L'\0') outcome.fault = "a text without its terminator";
    } else if ((value.vt & VT_BYREF) != 0) {
        outcome.fault = "a reference given back as a value";
    }
    return outcome;
}

// The reversed array holds plain VARIANT copies that own nothing; the Variants in the list still
// release the contents.
HostileOutcome CallHostile(IDispatch& object, const Member& member, WORD access, HostileArguments& arguments) {
    const bool isPut = access & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // Invoke takes its arguments last first.
    std::vector<VARIANT> reversed(arguments.values.rbegin(), arguments.values.rend());
    // A put has to name its value this way. The value is declared last, so after the reversal it
    // stands at index 0, where the single name applies.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &named : nullptr, static_cast<UINT>(reversed.size()),
                          isPut && !reversed.empty() ? 1u : 0u};
    UINT wrongArgument = UINT_MAX;
    // A put asks for no value, so Invoke gets a null result pointer.
    HostileOutcome outcome = InvokeHostile(object, member.id, access, &parameters, !isPut, &wrongArgument);
    // Invoke may change the argument array only through references: anything else would be freed twice.
    for (size_t index = 0; index < reversed.size(); ++index) {
        // Undoes the reversal: with three arguments, index 0 is compared with values[2]. Comparing
        // the bits as an integer lets NaN equal itself, and for a reference it compares the
        // pointer, so a changed target is allowed.
        const VARIANT& passed = arguments.values[arguments.values.size() - 1 - index];
        if (reversed[index].vt != passed.vt || reversed[index].llVal != passed.llVal)
            outcome.fault = "an argument was changed in place";
    }
    return outcome;
}

}  // namespace vtl::test
