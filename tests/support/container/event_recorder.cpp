/*
 * Receives a control's events through IDispatch, logs them and runs the handlers set for them.
 * Connect looks up the event interface and advises a Sink on it; the sink's Invoke joins the
 * event's names with its arguments and passes both to Deliver. An EventCall only refers to those
 * names and arguments, so a handler must not keep it beyond its own run.
 */
#include "support/container/event_recorder.h"

#include <algorithm>
#include <array>

#include "framework/win32/com_object.h"
#include "support/container/event_interface.h"
#include "support/container/handler_failure.h"
#include "support/container/simple_dispatch.h"

namespace vtl::test {
namespace {

// The event's own name takes one place, which leaves 31 for parameters.
constexpr UINT MostNames = 32;

IID InterfaceIdOf(ITypeInfo& type) {
    TYPEATTR* attributes = nullptr;
    Require(type.GetTypeAttr(&attributes), "GetTypeAttr");
    // Copied first, because ReleaseTypeAttr frees the structure.
    const IID iid = attributes->guid;
    type.ReleaseTypeAttr(attributes);
    return iid;
}

// Tells Set how many bytes to exchange behind a reference. The default covers the four-byte types,
// such as VT_I4 and VT_R4.
size_t SizeOfScalar(VARTYPE type) {
    switch (type) {
        case VT_UI1: return 1;
        case VT_I2:
        case VT_BOOL: return 2;
        case VT_R8:
        case VT_CY:
        case VT_DATE: return 8;
        case VT_BSTR:
        case VT_DISPATCH:
        case VT_UNKNOWN: return sizeof(void*);
        default: return 4;
    }
}

}  // namespace

class EventRecorder::Sink : public ComObject<SimpleDispatch> {
public:
    Sink(EventRecorder& recorder, InterfacePtr<ITypeInfo> events)
        : iid(InterfaceIdOf(*events)), recorder_(recorder), events_(std::move(events)) {}

    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        // A handler may disconnect or destroy the recorder and so release this sink, while the
        // names in the running call still belong to it.
        const InterfacePtr<Sink> self(this);
        return RunHandler([&] { recorder_.Deliver({NamesOf(event), *parameters}); });
    }

    // Declared before `events_`, so it is read from the constructor's parameter before that is
    // moved from.
    const IID iid;

private:
    void* FindInterface(REFIID wanted) override {
        // The control asks for its own event interface, which is called through IDispatch, so the
        // sink answers with that.
        return ComObject::FindInterface(wanted == iid ? IID_IDispatch : wanted);
    }

    /// The event's name, then those of its parameters.
    const std::vector<std::string>& NamesOf(DISPID event) {
        // Looked up once for each event. The reference stays valid when other events are added,
        // since a map does not move its elements.
        std::vector<std::string>& names = names_[event];
        if (!names.empty()) return names;
        std::array<BSTR, MostNames> found{};
        UINT count = 0;
        Require(events_->GetNames(event, found.data(), MostNames, &count), "naming event " + std::to_string(event));
        for (BSTR name : std::span(found.data(), count)) names.push_back(Bstr::Adopt(name).Ansi());
        return names;
    }

    EventRecorder& recorder_;
    InterfacePtr<ITypeInfo> events_;
    std::map<DISPID, std::vector<std::string>> names_;
};

Value EventCall::operator[](size_t index) const {
    Value value;
    Require(VariantCopyInd(value.Put(), &Raw(index)), "reading an argument of " + Name());
    return value;
}

VARIANT& EventCall::Raw(size_t index) const {
    if (index >= Count()) Require(DISP_E_BADINDEX, "reading an argument of " + Name());
    // DISPPARAMS holds arguments last to first: with three arguments, index 0 reads `rgvarg[2]`.
    return parameters_.rgvarg[Count() - 1 - index];
}

size_t EventCall::IndexOf(std::string_view parameterName) const {
    // A type library keeps one spelling for all names that differ only in case.
    const auto matches = [wanted = std::string(parameterName)](auto& name) {
        return lstrcmpiA(name.c_str(), wanted.c_str()) == 0;
    };
    // The event's name is skipped. With the names Change, X and Y, "y" gives 1 and an unknown name
    // gives 2, which Raw refuses when there are two arguments.
    return std::find_if(names_.begin() + 1, names_.end(), matches) - (names_.begin() + 1);
}

void EventCall::Set(size_t index, Variant value) const {
    const VARIANT& argument = Raw(index);
    const VARTYPE type = argument.vt & ~VT_BYREF;
    Require(argument.vt & VT_BYREF ? S_OK : DISP_E_TYPEMISMATCH, "changing a by-value argument of " + Name());
    // A reference to a VARIANT takes a value of any type, so the whole variant is exchanged
    // without conversion.
    if (type == VT_VARIANT) return std::swap<VARIANT>(*argument.pvarVal, value);

    // Exchanging leaves the former text or object in `value`, which frees it.
    Require(value.ChangeType(type), "changing an argument of " + Name());
    // The members of a VARIANT's union share one address, so `llVal` serves as the start of any of
    // them; a VT_BOOL exchanges two bytes there.
    std::swap_ranges(argument.pbVal, argument.pbVal + SizeOfScalar(type), reinterpret_cast<BYTE*>(&value.llVal));
}

void EventRecorder::Connect(IUnknown* control) {
    InterfacePtr<ITypeInfo> events = EventInterfaceOf(control);
    if (!events) return;
    const auto sink = MakeCom<Sink>(*this, std::move(events));
    // Any earlier connection is unadvised first, so a recorder hears one control at a time.
    connection_.emplace(control, sink->iid, sink->Unknown());
}

void EventRecorder::Cancel(const std::string& name) {
    // Takes the place of a handler set earlier for this event, as there is one per name.
    On(name, [](const EventCall& call) { call.Set("Cancel", true); });
}

std::vector<RecordedEvent> EventRecorder::Named(std::string_view name) const {
    std::vector<RecordedEvent> found;
    std::ranges::copy_if(log_, std::back_inserter(found), [&](auto& event) { return event.name == name; });
    return found;
}

std::string EventRecorder::Sequence(std::initializer_list<std::string_view> only) const {
    std::string names;
    for (const RecordedEvent& event : log_) {
        if (only.size() == 0 || std::ranges::count(only, event.name)) names += (names.empty() ? "" : " ") + event.name;
    }
    return names;
}

void EventRecorder::Deliver(const EventCall& call) {
    if (recording) {
        RecordedEvent& event = log_.emplace_back(RecordedEvent{call.Name()});
        for (size_t index = 0; index < call.Count(); ++index) event.arguments.push_back(call[index]);
    }
    // Copies, since a handler may replace itself or destroy this recorder.
    const auto own = handlers_.find(call.Name());
    // Both copies are made before the first runs, so an OnAny call from the event's own handler
    // takes effect with the next event.
    for (const Handler& handler : {own == handlers_.end() ? nullptr : own->second, anyHandler_}) {
        if (handler) handler(call);
    }
}

}  // namespace vtl::test
