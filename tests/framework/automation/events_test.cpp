/*
 * Checks how events travel from a control to its sinks: connecting, converting the arguments,
 * delivery, and what the sinks answer. Most cases fire on a sink list built from the sample's
 * event interface, with two sinks advised in a fixed order. A handler on the first sink reads the
 * arguments or writes through them, and the call counts show whether delivery began and where it
 * ended. The last case turns from events to reading property values through the dispatch helpers.
 */
#include <doctest.h>

#include "framework/automation/connection_point.h"
#include "framework/automation/dispatch_calls.h"
#include "framework/automation/sink_list.h"
#include "framework/support/sample_objects.h"
#include "support/container/property_watcher.h"
#include "support/container/script.h"
#include "support/container/simple_dispatch.h"

namespace vtl::test {
namespace {

struct Sink : ComObject<SimpleDispatch> {
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                        UINT*) override {
        ++calls;
        // The result is the sink itself, so reading its value gives an object whose value is again
        // the same object. The last case of the file relies on this. Detach gives the caller the
        // reference to release.
        if (result) *result = Variant(static_cast<IDispatch*>(this)).Detach();
        if (handler) handler({parameters->rgvarg, parameters->cArgs});
        // The description is not filled in here, only a function that will supply it. A caller
        // that does not run that function gets no text.
        if (answer == DISP_E_EXCEPTION) exception->pfnDeferredFillIn = Describe;
        return answer;
    }

    static HRESULT STDAPICALLTYPE Describe(EXCEPINFO* exception) {
        exception->bstrDescription = Bstr("Out of paper").Detach();
        return S_OK;
    }

    /// Gets the last argument first.
    std::function<void(std::span<VARIANT>)> handler;
    HRESULT answer = S_OK;
    int calls = 0;
};

// The constructor's body runs once all members exist, so first gets cookie 1 and second gets
// cookie 2. The cases count on these numbers and on first being called before second.
struct EventFixture {
    EventFixture() {
        sinks.Advise(*first);
        sinks.Advise(*second);
    }

    InterfacePtr<Sample> owner = MakeCom<Sample>();
    SinkList sinks{SampleClass().GetMemberTable(GuidKind::EventInterface), owner.Get()};
    InterfacePtr<Sink> first = MakeCom<Sink>();
    InterfacePtr<Sink> second = MakeCom<Sink>();
};

TEST_CASE_FIXTURE(EventFixture, "events: a connection point reuses a cookie, and a sink list does not") {
    CHECK(sinks.Unadvise(1) == S_OK);
    CHECK(sinks.Unadvise(1) == CONNECT_E_NOCONNECTION);
    // Cookie 1 is free again, but the list goes on counting: 1 and 2 came from the fixture, so
    // this one is 3. The connection point below hands a freed cookie out again.
    CHECK(sinks.Advise(*first) == 3);

    const auto container = owner.As<IConnectionPointContainer>();
    InterfacePtr<IConnectionPoint> point;
    CHECK(container->FindConnectionPoint(IID_IDispatch, point.Put()) == E_NOINTERFACE);
    REQUIRE(container->FindConnectionPoint(IID_IPropertyNotifySink, point.Put()) == S_OK);
    CHECK(point.As<IConnectionPoint>() == point);
    const auto watcher = MakeCom<PropertyWatcher>();
    DWORD cookie = 0;
    CHECK(point->Advise(first.Get(), &cookie) == E_NOINTERFACE);
    point->Advise(watcher.Get(), &cookie);
    point->Advise(watcher.Get(), &cookie);
    CHECK(point->Unadvise(1) == S_OK);
    // 0 and 3 were never given out and 1 has just been removed. Cookie 2 is still connected and so
    // is not among them. The code also differs from the sink list's CONNECT_E_NOCONNECTION.
    for (const DWORD unknown : {0, 1, 3}) CHECK(point->Unadvise(unknown) == E_FAIL);
    point->Advise(watcher.Get(), &cookie);
    CHECK(cookie == 1);
}

TEST_CASE_FIXTURE(EventFixture, "events: arguments take their declared types") {
    // Arguments arrive last one first, so index 4 is the text and index 0 the object. On the way 5
    // has become VARIANT_TRUE, and 0xFFFF has kept its 16 bits and become the short -1 without an
    // overflow.
    first->handler = [&](std::span<VARIANT> given) {
        CHECK(TextOf(given[4]) == "text");
        CHECK((given[3].vt == VT_BOOL && given[3].boolVal == VARIANT_TRUE));
        CHECK((given[2].vt == VT_I2 && given[2].iVal == -1));
        CHECK((given[1].vt == VT_R4 && given[1].fltVal == 1.5f));
        CHECK((given[0].vt == VT_UNKNOWN && given[0].punkVal == owner.Get()));
    };
    CHECK(sinks.FireEvent(sample::Told, {Bstr("text"), 5, 0xFFFF, 1.5, owner.Get()}) == S_OK);

    // A type that no argument has is converted too, and what does not convert fails the event.
    first->handler = [](std::span<VARIANT> given) {
        CHECK((given[1].vt == VT_I8 && given[1].llVal == 200));
        CHECK((given[0].vt == VT_I2 && given[0].iVal == 7));
    };
    CHECK(sinks.FireEvent(sample::Graded, {200, 7}) == S_OK);
    CHECK(sinks.FireEvent(sample::Graded, {Bstr("many"), 7}) == DISP_E_TYPEMISMATCH);

    long wide = 0;
    CHECK(sinks.FireEvent(sample::Asked, {&wide, Bstr(), false}) == DISP_E_TYPEMISMATCH);
    CHECK(sinks.FireEvent(sample::Told, {1}) == DISP_E_BADPARAMCOUNT);
    CHECK(sinks.FireEvent(77) == DISP_E_MEMBERNOTFOUND);
    // Only the first Told and the first Graded arrived. The calls that failed did so before any
    // sink was reached.
    CHECK(first->calls == 2);
}

TEST_CASE_FIXTURE(EventFixture, "events: references come back, also from a host that writes VARIANTs") {
    short number = 1;
    Bstr text("old");
    VARIANT_BOOL cancel = VARIANT_FALSE;
    first->handler = [](std::span<VARIANT> given) {
        CHECK(given[0].vt == (VT_BYREF | VT_BOOL));
        *given[2].piVal = 2;
    };
    // The sink gets pointers to these variables, and index 2 of its reversed arguments is number.
    // What it writes there is seen here as soon as the event returns.
    sinks.FireEvent(sample::Asked, {&number, text.InOut(), &cancel});
    CHECK(number == 2);

    // In this mode the sink sees each reference as one to a VARIANT, in which it may leave any
    // type. Afterwards the values are converted back: "7" becomes the short 7 and 8 the text "8",
    // while "perhaps" is no Boolean and leaves cancel as it was.
    sinks.SetByReferenceMode(true);
    first->handler = [](std::span<VARIANT> given) {
        REQUIRE(given[2].vt == (VT_BYREF | VT_VARIANT));
        CHECK(CopyVariant(*given[2].pvarVal, Variant("7")) == S_OK);
        CHECK(CopyVariant(*given[1].pvarVal, Variant(8)) == S_OK);
        CHECK(CopyVariant(*given[0].pvarVal, Variant("perhaps")) == S_OK);
    };
    sinks.FireEvent(sample::Asked, {&number, text.InOut(), &cancel});
    CHECK(number == 7);
    CHECK(text.Ansi() == "8");
    CHECK(cancel == VARIANT_FALSE);
}

TEST_CASE_FIXTURE(EventFixture, "events: freezes are counted, and the last thaw runs the deferred callback") {
    int thawed = 0;
    // A thaw with no freeze before it must not count. If it did, the two freezes and one thaw that
    // follow would leave the count at zero, and the event would be delivered.
    sinks.Freeze(false);
    sinks.Freeze(true);
    sinks.Freeze(true);
    sinks.SetDeferredCallback([&] { ++thawed; });
    sinks.Freeze(false);
    CHECK(sinks.FireEvent(DISPID_CLICK) == S_OK);
    CHECK(first->calls + thawed == 0);
    // The first thaw ends the last freeze and runs the callback. The second round does not run it
    // again, so it is used up by one call. The event fired while frozen is not made up for later
    // either, as the count of 1 below shows.
    for (const bool freeze : {false, true, false}) sinks.Freeze(freeze);
    CHECK(thawed == 1);
    sinks.FireEvent(DISPID_CLICK);
    CHECK(first->calls == 1);
}

TEST_CASE_FIXTURE(EventFixture, "events: delivery ends at a sink that objects, and survives one that leaves") {
    // S_FALSE is a success code, yet it ends delivery just as a failure does, and second is not
    // called.
    first->answer = S_FALSE;
    CHECK(sinks.FireEvent(DISPID_CLICK) == S_FALSE);
    first->answer = DISP_E_EXCEPTION;
    CHECK(sinks.FireEvent(DISPID_CLICK) == DISP_E_EXCEPTION);
    CHECK(owner->Errors().GetRecord()->GetDescription() == "Out of paper");
    // The sink supplied a description but no code, so the owner's record falls back to E_FAIL.
    CHECK(owner->Errors().GetRecord()->Code() == E_FAIL);
    CHECK(second->calls == 0);

    first->answer = S_OK;
    // The handler removes its own sink and drops the fixture's reference while that sink is still
    // running. The list must hold the sink until the call ends, and must still find second after
    // the removal.
    first->handler = [&](auto) {
        std::ignore = sinks.Unadvise(1);
        first.Clear();
    };
    CHECK(sinks.FireEvent(DISPID_CLICK) == S_OK);
    CHECK(second->calls == 1);
}

TEST_CASE("events: a sink's exception that ends a call reaches the script with its description") {
    // A method that fires an event and answers what the sinks answered.
    struct Firing : Sample {
        HRESULT InvokeMethod(DISPID dispid, const Arguments& arguments, Variant& result) override {
            // The sinks' DISP_E_EXCEPTION is returned as the method's own result. The script must
            // see the error recorded on the owner, with the sink's text, and not the bare code.
            return dispid == sample::Fail ? sinks.FireEvent(DISPID_CLICK)
                                          : Sample::InvokeMethod(dispid, arguments, result);
        }
        SinkList sinks{SampleClass().GetMemberTable(GuidKind::EventInterface), this};
    };
    const auto owner = MakeCom<Firing>();
    const auto sink = MakeCom<Sink>();
    owner->sinks.Advise(*sink);
    sink->answer = DISP_E_EXCEPTION;
    const Outcome outcome = ScriptObject(owner.Get()).TryCall("Fail", {1, "x"});
    CHECK(outcome.result == E_FAIL);
    CHECK(outcome.description == "Out of paper");
}

TEST_CASE("reading the value of an object that is its own value comes to an end") {
    Variant value;
    CHECK(dispatch::GetValue(MakeCom<Sink>().Get(), value) == DISP_E_TYPEMISMATCH);
    CHECK(dispatch::GetValue(nullptr, value) == E_NOINTERFACE);

    const auto object = MakeCom<Sample>();
    CHECK(dispatch::GetPropertyByName(object->GetDispatchPart(), "Lines", value, VT_BSTR) == S_OK);
    CHECK((value.vt == VT_BSTR && TextOf(value) == "1"));
    CHECK(dispatch::GetProperty(object->GetDispatchPart(), sample::Caption, value, VT_I4) == DISP_E_TYPEMISMATCH);
    // A failed conversion empties the value, so the text from the read before it is not left there
    // to be taken for a result.
    CHECK(value.IsEmpty());
}

}  // namespace
}  // namespace vtl::test
