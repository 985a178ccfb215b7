/*
 * Drives automation objects from outside through IDispatch and checks both the HRESULT that comes
 * back and what the object stored. The fixture cases share a sample control, a script wrapper
 * round its dispatch interface, and slots for the result and the bad argument of a raw call. Puts,
 * gets and calls by name go through the wrapper, while cases that must shape DISPPARAMS themselves
 * call Invoke. Later cases connect property sinks and check how request, store and notice follow
 * one another, and what remains after a veto, a failure or a sink that leaves in the middle.
 */
#include <doctest.h>

#include <cstring>

#include "framework/automation/member_table.h"
#include "framework/server/resource_module.h"
#include "framework/support/sample_objects.h"
#include "support/container/connection.h"
#include "support/container/property_watcher.h"
#include "support/container/script.h"
#include "support/harness/references.h"

namespace vtl::test {
namespace {

// The resource module is on only while a case's body runs: the members are built before the
// constructor's body, and the destructor's body runs before they are destroyed. script is built
// from object, so object must stay declared first.
struct SampleFixture {
    SampleFixture() { EnableResourceModule(); }
    ~SampleFixture() { DisableResourceModule(); }

    /// The arguments stand as DISPPARAMS has them: named ones first, and the last one before the first.
    HRESULT Invoke(DISPID member, WORD flags, std::vector<Variant> arguments, std::vector<DISPID> named = {}) {
        // DISPPARAMS only points at the two arrays. Both vectors are parameters of this method, so
        // they last until Invoke has returned.
        DISPPARAMS parameters{arguments.data(), named.data(), UINT(arguments.size()), UINT(named.size())};
        return script.Dispatch()->Invoke(member, IID_NULL, 0, flags, &parameters, result.Put(), nullptr, &badArgument);
    }

    InterfacePtr<Sample> object = MakeCom<Sample>();
    ScriptObject script{object.Get()};
    Value result;
    // A starting mark. A case that expects the slot to be left alone checks that it still reads
    // 99, and so must set it again after a call that failed.
    UINT badArgument = 99;
};

TEST_CASE("a member table merges the type library with the property table") {
    const MemberTable& members = *SampleClass().GetMemberTable();
    const MemberEntry& lines = *members.Find(sample::Lines);
    CHECK((lines.readable && lines.persistent && lines.persistenceOrder == 10 && lines.name == "Lines"));
    CHECK(lines.IsOutsideRange(Variant("many")));
    // One DISPID has separate entries for reading and for putting. Find gives the readable one
    // when no kind is named, and the persistent flag stands on that one, not on the put entry.
    CHECK_FALSE(members.Find(sample::Lines, DISPATCH_PROPERTYPUT)->persistent);
    CHECK(members.Find(sample::Items, DISPATCH_PROPERTYPUT) == nullptr);
    CHECK(members.Find(sample::Items)->elementWise);
    CHECK(members.Find(sample::Source)->companion == sample::Caption);
    CHECK(members.Find(DISPID_BACKCOLOR)->helper->color);
    CHECK(members.Find(999) == nullptr);

    const MemberType& shade = members.Find(sample::Shade)->result;
    CHECK(shade.GetEnumText(1) == "1 - shadeLight");
    // The value is matched by its number, not by its type, so the double 4.0 finds the long 4. A
    // number that is not in the enumeration gives a fixed text and no failure.
    CHECK(shade.GetValueText(Variant(4.0)) == "4 - shadeDark");
    CHECK(shade.GetValueText(Variant(7)) == "Invalid");

    struct Types {
        DISPID member;
        VARTYPE type, defaultType;
    };
    // The member's type and its default's type are looked up apart from each other. Size is
    // declared as a VARIANT though its default is a long, and the back colour has a type but no
    // default, which shows as VT_EMPTY.
    for (const auto [member, type, defaultType] : {Types{sample::Lines, VT_I2, VT_I2},
                                                   {sample::Shade, VT_I4, VT_I4},
                                                   {sample::Size, VT_VARIANT, VT_I4},
                                                   {sample::Ratio, VT_R4, VT_R4},
                                                   {sample::Visible, VT_BOOL, VT_BOOL},
                                                   {sample::Caption, VT_BSTR, VT_BSTR},
                                                   {DISPID_BACKCOLOR, VT_I4, VT_EMPTY}}) {
        CAPTURE(member);
        CHECK(members.Find(member)->result.vt == type);
        CHECK(members.Find(member)->defaultValue.vt == defaultType);
    }
    CHECK(SampleClass().GetMemberTable(GuidKind::Library) == nullptr);
    CHECK_FALSE(MakeCom<SampleItem>()->FindMember(sample::Index)->writable);
}

// A put is converted first, then checked, then stored. The refusals come first, in a table, and
// the puts that must succeed follow on the same object.
TEST_CASE_FIXTURE(SampleFixture, "dispatch converts a put to the member's type, and refuses what is out of bounds") {
    struct Case {
        const char* name;
        Variant value;
        HRESULT result;
    };
    // The code tells how far the put came. Text that is no number fails in conversion with a type
    // mismatch, a value that converts but breaks the member's rule gives
    // CTL_E_INVALIDPROPERTYVALUE, and a member without a put is not found. Null for Lines counts
    // as an invalid value, not as a mismatch.
    for (const auto& [name, value, expected] : {Case{"Lines", 11, CTL_E_INVALIDPROPERTYVALUE},
                                                {"Lines", Variant::Null(), CTL_E_INVALIDPROPERTYVALUE},
                                                {"Lines", "many", DISP_E_TYPEMISMATCH},
                                                {"Shade", 2, CTL_E_INVALIDPROPERTYVALUE},
                                                {"Even", 3, CTL_E_INVALIDPROPERTYVALUE},
                                                {"_Block", 1234, DISP_E_TYPEMISMATCH},
                                                {"Size", Variant::FromBlob({1}), DISP_E_TYPEMISMATCH},
                                                {"Items", 1, DISP_E_MEMBERNOTFOUND}}) {
        CAPTURE(name);
        // Cleared for each row, so that the check of IsDirty below speaks of this put alone. The
        // stored list is never cleared, so a single wrong store would fail its own row and those
        // after it.
        object->SetModified(false);
        CHECK(script.TryPut(name, value).result == expected);
        CHECK(object->stored.empty());
        CHECK_FALSE(object->IsDirty());
    }

    // 10 is the limit itself, since 11 is refused above. The text becomes a VT_I2 before it is
    // stored, and so the range is checked on a number.
    script.Put("Lines", "10");
    script.Put("Ratio", "3");
    script.Put("Source", script.Dispatch());
    CHECK(object->IsDirty());
    CHECK(object->values[sample::Lines].vt == VT_I2);
    CHECK(object->values[sample::Ratio].vt == VT_R4);
    // Source now holds the object itself. Taking the value out ends that cycle of references,
    // which would otherwise keep the object alive after the fixture has let go.
    CHECK(std::exchange(object->values[sample::Source], {}).vt == VT_DISPATCH);
    CHECK(script.Get("Lines") == 10);
}

TEST_CASE_FIXTURE(SampleFixture, "a page's put takes a colour however it is spelt, as the dispatcher does") {
    // The same 32 bits read as 2147483653 without a sign and as -2147483643 with one. The loop
    // gives both spellings as text and the larger one as a double, though that number is beyond
    // the range of a signed long.
    constexpr LONG SystemWindowColour = static_cast<LONG>(0x80000005);
    for (const Variant& spelt : {Variant("2147483653"), Variant("-2147483643"), Variant(2147483653.0)}) {
        CAPTURE(TextOf(spelt).View());
        CHECK(object->PutPropertyAs(DISPID_BACKCOLOR, spelt) == S_OK);
        CHECK(object->values[DISPID_BACKCOLOR].vt == VT_I4);
        CHECK(object->values[DISPID_BACKCOLOR].lVal == SystemWindowColour);
    }
    // 4294967296 is 2 to the power of 32, the first number that 32 bits cannot hold under either
    // reading. The put fails, and the colour from the loop must still be there.
    CHECK(object->PutPropertyAs(DISPID_BACKCOLOR, Variant("4294967296")) == DISP_E_OVERFLOW);
    CHECK(object->values[DISPID_BACKCOLOR].lVal == SystemWindowColour);
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch hands a blob out, and takes it back, as an array of bytes") {
    // The blob is placed straight into the object's values, so the get is tested without relying
    // on a put.
    object->values[sample::Block] = Variant::FromBlob({1, 2, 3});
    const Value bytes = script.Get("_Block");
    CHECK(bytes.vt == ByteArrayType);
    // Without this the last check could pass on the blob placed above, even if the put had stored
    // nothing.
    object->values.clear();
    script.Put("_Block", bytes);
    CHECK(std::ranges::equal(BlobBytes(object->values[sample::Block]), std::array{1, 2, 3}));
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch matches arguments to parameters") {
    // Join puts a dash between its three parameters, and one that is left out or marked as missing
    // adds no text: "1" alone gives "1--", and 1 with "c" in third place gives "1-c".
    CHECK(script.Call("Join", {"1"}) == "1--");
    CHECK(script.Call("Join", {1, Variant::Missing(), "c"}) == "1-c");
    // The one named id belongs to the first entry of the array, so "c" goes to parameter 2. The
    // unnamed 1 fills parameter 0, and parameter 1 stays missing.
    CHECK(Invoke(sample::Join, DISPATCH_METHOD, {"c", 1}, {2}) == S_OK);
    CHECK(result == "1-c");
    // The first parameter is required, so its absence is reported as a parameter not found, while
    // a fourth argument to a method of three is a wrong count. A name that fits no parameter, like
    // the 7 below, is also not found.
    CHECK(script.TryCall("Join").result == DISP_E_PARAMNOTFOUND);
    CHECK(script.TryCall("Join", {1, 2, 3, 4}).result == DISP_E_BADPARAMCOUNT);
    CHECK(Invoke(sample::Join, DISPATCH_METHOD, {"c", 1}, {7}) == DISP_E_PARAMNOTFOUND);

    Variant first(5);
    DISPPARAMS statement{&first, nullptr, 1, 0};
    // A call made as a statement gives no place for a result, an exception or an argument index.
    // Invoke must do without all three, so the text is read from what the object kept.
    CHECK(script.Dispatch()->Invoke(sample::Join, IID_NULL, 0, DISPATCH_METHOD, &statement, {}, {}, {}) == S_OK);
    CHECK(TextOf(object->values[sample::Join]) == "5--");

    // The indexes are converted like other arguments, so the text "2" and the number 2 reach the
    // same cell. 70000 does not fit in 16 bits, which shows that the row is not cut down to a
    // short.
    script.Put("Cell(70000, \"2\")", 12);
    CHECK(object->cells.at({70000, 2}) == "12");
    CHECK(script.Get("Cell(70000, 2)") == "12");
    // An index of a property is not optional: leaving it out is a wrong count, both for a get and
    // for a put.
    CHECK(script.TryGet("Cell").result == DISP_E_BADPARAMCOUNT);
    CHECK(script.TryPut("Cell", "x").result == DISP_E_BADPARAMCOUNT);
    CHECK(Invoke(sample::Cell, DISPATCH_PROPERTYGET, {"two", 1}) == DISP_E_TYPEMISMATCH);
    CHECK(badArgument == 1);

    // Here and in the next call there are more names than arguments. The put fails because its
    // value is not there, the method call because its record makes no sense.
    CHECK(Invoke(sample::Lines, DISPATCH_PROPERTYPUT, {}, {DISPID_PROPERTYPUT}) == DISP_E_PARAMNOTFOUND);
    CHECK(Invoke(sample::Join, DISPATCH_METHOD, {1}, {0, 1}) == E_INVALIDARG);
    CHECK(Invoke(12345, DISPATCH_METHOD, {}) == DISP_E_MEMBERNOTFOUND);
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch passes a reference of the declared type straight through") {
    LONG number = 21;
    const Variant reference = ReferenceTo(number);
    // The reference already has the declared type, so the member writes to number itself, with no
    // copy between them: 21 becomes 42.
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {reference}) == S_OK);
    CHECK(number == 42);
    // A script's variable that holds such a reference, as a procedure's parameter may, gives it on.
    Variant variable(reference);
    // The argument is a reference to a VARIANT that itself holds a reference to a long. Dispatch
    // follows both steps and gives the inner one on, so number is doubled again from 42 to 84, and
    // the variable keeps holding the reference.
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {ReferenceTo(variable)}) == S_OK);
    CHECK(number == 84);
    CHECK(variable.vt == (VT_BYREF | VT_I4));
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch gives another kind of reference a stand-in of the declared type") {
    // The member writes a long through its reference: the caller's variable gets it in the variable's own form.
    struct Case {
        const char* name;
        Variant held;
        HRESULT result;
        Variant after;
    };
    // Each value is turned into a long, doubled, and written back as a long: Empty counts as 0,
    // and 2.6 is rounded to 3 and so comes back as 6. Where the conversion fails, as for 1e12,
    // which no long can hold, the variable must keep both its type and its value.
    const Case cases[] = {
        {"Empty", Variant(), S_OK, Variant(0L)},
        {"a number as text", Variant("21"), S_OK, Variant(42L)},
        {"a short", Variant(short{-4}), S_OK, Variant(-8L)},
        {"a double", Variant(2.6), S_OK, Variant(6L)},
        {"a text that is no number", Variant("many"), DISP_E_TYPEMISMATCH, Variant("many")},
        {"Null", Variant::Null(), DISP_E_TYPEMISMATCH, Variant::Null()},
        {"an object", Variant(script.Dispatch()), DISP_E_TYPEMISMATCH, Variant(script.Dispatch())},
        {"Nothing", Variant(static_cast<IDispatch*>(nullptr)), DISP_E_TYPEMISMATCH,
         Variant(static_cast<IDispatch*>(nullptr))},
        {"an overflow", Variant(1e12), DISP_E_OVERFLOW, Variant(1e12)},
    };
    for (const auto& [name, held, expected, after] : cases) {
        CAPTURE(name);
        Variant variable(held);
        const Variant reference = ReferenceTo(variable);
        // Set anew for each row, because a refused row leaves 0 here and the next one may expect
        // the slot untouched.
        badArgument = 99;
        CHECK(Invoke(sample::Double, DISPATCH_METHOD, {reference}) == expected);
        CHECK(badArgument == (SUCCEEDED(expected) ? 99u : 0u));
        CHECK(variable.vt == after.vt);
        // Objects are compared by their pointer, so the same object must still be there. A null
        // pointer for Nothing passes through this branch too.
        if (after.vt == VT_DISPATCH) {
            CHECK(variable.pdispVal == after.pdispVal);
        } else {
            CHECK(CompareVariants(variable, after) == 0);
        }
        CHECK(reference.pvarVal == &variable);
    }

    // A typed reference of another width gets the value back in its own width, or a failure when it does not fit.
    short narrow = 21;
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {ReferenceTo(narrow)}) == S_OK);
    CHECK(narrow == 42);
    narrow = 20000;
    badArgument = 99;
    // 20000 fits going in, but its double, 40000, is above the 32767 that a short can hold. The
    // failure thus comes when the value is written back, after the member has run, and the short
    // keeps what it had.
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {ReferenceTo(narrow)}) == DISP_E_OVERFLOW);
    CHECK((narrow == 20000 && badArgument == 0));
    // The call may put another string in text. Whatever stands there afterwards belongs to this
    // case, and it is freed once, at the end.
    BSTR text = SysAllocString(L"21");
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {ReferenceTo(text)}) == S_OK);
    CHECK(std::wstring_view(text) == L"42");
    SysFreeString(text);

    // A value gets a stand-in that goes nowhere.
    const Variant value(21);
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {value}) == S_OK);
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {Variant("x")}) == DISP_E_TYPEMISMATCH);
    // A reference to a VARIANT whose pointer is null has nothing to read or to write back to, so
    // it is refused as an invalid argument before the member could use it.
    Variant nowhere;
    nowhere.vt = VT_BYREF | VT_VARIANT;
    nowhere.pvarVal = nullptr;
    CHECK(Invoke(sample::Double, DISPATCH_METHOD, {nowhere}) == E_INVALIDARG);
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch describes control errors from 600 up") {
    const Outcome described = script.TryCall("Fail", {sample::InvalidSetting, "Width"});
    CHECK(described.result == HRESULT(0x800A1002));
    CHECK(described.description == "Invalid setting for Width property");
    // 601 is 0x259, which makes the code 0x800A0259, or -2146827687 as a signed number. An error
    // without a text of its own is described by that number. The error in the next line lies below
    // 600 and gets no description.
    CHECK(script.TryCall("Fail", {ControlError(601), ""}).description == "<err:-2146827687>");
    CHECK(script.TryCall("Fail", {CTL_E_INVALIDPROPERTYVALUE, "Width"}).description.empty());
    // The fixture passes no EXCEPINFO, so there is nowhere to put a description, and the error
    // itself comes back. With a record, as below, the caller gets DISP_E_EXCEPTION and finds the
    // error in scode.
    CHECK(Invoke(sample::Fail, DISPATCH_METHOD, {"Width", sample::InvalidSetting}) == sample::InvalidSetting);

    // A caller need not clear the record, so every field is written.
    EXCEPINFO exception;
    // The pattern makes each field nonzero, so one that Invoke fails to write shows up as a wrong
    // number or a pointer that is not null.
    std::memset(&exception, 0x5A, sizeof exception);
    Variant arguments[] = {Variant("Width"), Variant(sample::InvalidSetting)};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    CHECK(script.Dispatch()->Invoke(sample::Fail, IID_NULL, 0, DISPATCH_METHOD, &parameters, result.Put(), &exception,
                                    nullptr) == DISP_E_EXCEPTION);
    // The strings belong to the caller once Invoke has returned, and Adopt takes them over so that
    // they are freed here.
    const Bstr source = Bstr::Adopt(exception.bstrSource), description = Bstr::Adopt(exception.bstrDescription);
    CHECK(description.Ansi() == "Invalid setting for Width property");
    CHECK((exception.scode == sample::InvalidSetting && exception.wCode == 0 && exception.dwHelpContext == 0));
    CHECK((!exception.bstrHelpFile && !exception.pfnDeferredFillIn && !exception.pvReserved));

    const auto other = MakeCom<SampleItem>();
    // other takes over the record that the failed calls left on object. A font has no such record
    // to give, and taking an error from it also drops the one that other held.
    other->TakeError(sample::InvalidSetting, object.Get());
    CHECK(other->Errors().GetRecord()->GetDescription() == "Invalid setting for Width property");
    other->TakeError(sample::InvalidSetting, MakeFont().Get());
    CHECK_FALSE(other->Errors().GetRecord());
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch asks every property sink, and one veto refuses the put") {
    const auto first = MakeCom<PropertyWatcher>();
    const auto second = MakeCom<PropertyWatcher>();
    const Connection connections[] = {{object.Get(), IID_IPropertyNotifySink, first.Get()},
                                      {object.Get(), IID_IPropertyNotifySink, second.Get()}};
    // Lines is put with both sinks connected, yet it appears in neither list below: this member
    // sends no request and no notice.
    script.Put("Lines", 2);
    script.Put("Caption", "Fruit");
    first->vetoed = {sample::Caption};
    CHECK(script.TryPut("Caption", "Nuts").result == E_FAIL);
    CHECK(script.Get("Caption") == "Fruit");
    // The second entry comes from the vetoed put: this sink is asked although the other one
    // refuses. The changed list holds one entry, because a refused put sends no notice.
    CHECK(second->requested == std::vector<DISPID>{sample::Caption, sample::Caption});
    CHECK(second->changed == std::vector<DISPID>{sample::Caption});
}

/// Answers a request to edit with a code of its own choosing, as an outside container's sink may.
struct AnsweringWatcher : PropertyWatcher {
    STDMETHODIMP OnRequestEdit(DISPID property) override {
        // The base still records the request, but its own answer is dropped for the one the case
        // has set.
        PropertyWatcher::OnRequestEdit(property);
        return answer;
    }

    HRESULT answer = S_OK;
};

TEST_CASE_FIXTURE(SampleFixture, "only a sink's S_OK lets a put through, and a refused put stores nothing") {
    const auto sink = MakeCom<AnsweringWatcher>();
    const Connection connection(object.Get(), IID_IPropertyNotifySink, sink.Get());
    script.Put("Caption", "before");
    struct Case {
        HRESULT answer, outcome;
    };
    // Success codes other than S_OK, up to the largest, 0x7FFFFFFF, count as a refusal and become
    // E_FAIL. A failure code reaches the caller as it is.
    for (const auto [answer, outcome] : {Case{2, E_FAIL},
                                         {S_FALSE, E_FAIL},
                                         {0x7FFFFFFF, E_FAIL},
                                         {E_NOTIMPL, E_NOTIMPL},
                                         {E_UNEXPECTED, E_UNEXPECTED}}) {
        CAPTURE(answer);
        sink->answer = answer;
        object->SetModified(false);
        CHECK(script.TryPut("Caption", "after").result == outcome);
        CHECK(script.Get("Caption") == "before");
        CHECK_FALSE(object->IsDirty());
    }
    // The single entry comes from the put before the loop, when the sink still answered S_OK.
    CHECK(sink->changed == std::vector<DISPID>{sample::Caption});
}

/// Leaves while it is told of a change, and takes the other connections with it.
struct LeavingWatcher : PropertyWatcher {
    STDMETHODIMP OnChanged(DISPID property) override {
        PropertyWatcher::OnChanged(property);
        // This ends the sink's own connection while it is being called, so whoever delivers the
        // notice must hold the sink until the method has returned.
        connections.clear();
        return S_OK;
    }

    std::vector<std::unique_ptr<Connection>> connections;
};

TEST_CASE_FIXTURE(SampleFixture, "dispatch finishes a put whose property sinks leave while they are told") {
    const auto stays = MakeCom<PropertyWatcher>();
    {
        // From here on only its connection holds it.
        const auto leaving = MakeCom<LeavingWatcher>();
        for (IUnknown* sink : {leaving->Unknown(), stays->Unknown()}) {
            leaving->connections.push_back(std::make_unique<Connection>(object.Get(), IID_IPropertyNotifySink, sink));
        }
    }
    script.Put("Caption", "Fruit");
    // The first sink has ended both connections by the time this one's turn comes, yet it is still
    // told: delivery goes on over the sinks that were connected when it began. The second put then
    // finds none to ask.
    CHECK(stays->changed == std::vector<DISPID>{sample::Caption});
    script.Put("Caption", "Nuts");
    CHECK(stays->requested.size() == 1);
    CHECK(script.Get("Caption") == "Nuts");
}

/// Fails every notice of a change, as a broken container's sink may.
struct FailingWatcher : PropertyWatcher {
    STDMETHODIMP OnChanged(DISPID property) override {
        PropertyWatcher::OnChanged(property);
        return E_NOTIMPL;
    }
};

TEST_CASE_FIXTURE(SampleFixture, "a put that a sink fails to take in is kept and leaves the object modified") {
    const auto failing = MakeCom<FailingWatcher>();
    const Connection connection(object.Get(), IID_IPropertyNotifySink, failing.Get());
    object->SetModified(false);
    // The value is stored before the sinks are told, so a failing notice cannot undo it. The
    // caller gets the sink's code even though the put took effect.
    CHECK(script.TryPut("Caption", "Nuts").result == E_NOTIMPL);
    CHECK(failing->changed == std::vector<DISPID>{sample::Caption});
    CHECK(script.Get("Caption") == "Nuts");
    CHECK(object->IsDirty());
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch reaches a collection's items by index and by name") {
    for (const char* name : {"apple", "2.5", "cherry"}) script.Call("Items.Add", {name});
    CHECK(script.Get("Items(2).Name") == "cherry");
    // The double 2.5 finds the item of that name and is not rounded to an index. Rounded to 2 it
    // would have given "cherry".
    CHECK(script.Object("Items", {2.5}).Get("Name") == "2.5");
    CHECK(script.TryGet("Items(3)").result == DISP_E_BADINDEX);
    CHECK(script.TryGet("Items(\"pear\")").description == "Invalid setting for pear property");

    // The items are now cherry, 2.5, cherry. Removing index 1 leaves two, both named cherry, and
    // shows that a short will do as an index.
    script.Put("Items.Item(0)", script.Get("Items(\"cherry\")"));
    script.Call("Items.Remove", {short{1}});
    CHECK(script.Get("Items.Count") == 2);
    CHECK(script.Get("Items(0).Name") == "cherry");
    CHECK(script.TryCall("Items.Clear").result == DISP_E_MEMBERNOTFOUND);
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch gives an enumerator that skips, clones and resets") {
    for (const char* name : {"apple", "cherry"}) script.Call("Items.Add", {name});
    const auto items = Query<IEnumVARIANT>(ObjectOf(script.Get("Items._NewEnum")));
    const auto rest = [](IEnumVARIANT& enumerator) {
        Variant found[3];
        // Next must overwrite this 9 even when it finds fewer items than it was asked for. The
        // loop below trusts the count and would run past the three slots if it were left.
        ULONG fetched = 9;
        CHECK(enumerator.Next(3, found, &fetched) == S_FALSE);
        std::string names;
        for (ULONG index = 0; index < fetched; ++index) names += ScriptObject(found[index].pdispVal).Get("Name").Text();
        return names;
    };
    CHECK(rest(*items) == "applecherry");
    items->Reset();
    CHECK(items->Skip(1) == S_OK);
    InterfacePtr<IEnumVARIANT> clone;
    items->Clone(clone.Put());
    // From position 1 this count leads to 0xFFFFFFFF, which a signed long would read as -1. The
    // skip must stop at the end instead, while the clone keeps the place it was made at.
    CHECK(items->Skip(0xFFFFFFFE) == S_FALSE);
    CHECK(rest(*items) == "");
    CHECK(rest(*clone) == "cherry");
}

TEST_CASE_FIXTURE(SampleFixture, "dispatch lets a control name another help file") {
    InterfacePtr<ITypeInfo> typeInfo;
    // There is one type description, at index 0, so 1 is refused.
    CHECK(script.Dispatch()->GetTypeInfo(1, 0, typeInfo.Put()) == DISP_E_BADINDEX);
    REQUIRE(script.Dispatch()->GetTypeInfo(0, 0, typeInfo.Put()) == S_OK);
    Bstr helpFile;
    typeInfo->GetDocumentation(MEMBERID_NIL, nullptr, nullptr, nullptr, helpFile.Put());
    CHECK(helpFile.Ansi().ends_with("sample.chm.other"));
    CHECK(object->GetDispatchPart()->GetMemberDocString(sample::Caption) == "The heading");
}

}  // namespace
}  // namespace vtl::test
