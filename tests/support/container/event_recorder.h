#pragma once

#include <functional>
#include <map>
#include <optional>

#include "support/container/connection.h"
#include "support/container/script.h"

namespace vtl::test {

/// An event while it is being fired. Arguments count from 0, in their declared order.
class EventCall {
public:
    EventCall(const std::vector<std::string>& names, const DISPPARAMS& parameters)
        : names_(names), parameters_(parameters) {}

    const std::string& Name() const { return names_.front(); }
    size_t Count() const { return parameters_.cArgs; }
    /// The argument's value, with any reference followed.
    Value operator[](size_t index) const;
    /// The argument as it was passed.
    VARIANT& Raw(size_t index) const;
    size_t IndexOf(std::string_view parameterName) const;

    /// Changes a by-reference argument.
    void Set(size_t index, Variant value) const;
    void Set(std::string_view parameterName, Variant value) const { Set(IndexOf(parameterName), std::move(value)); }

private:
    const std::vector<std::string>& names_;
    const DISPPARAMS& parameters_;
};

struct RecordedEvent {
    std::string name;
    /// As they were before any handler ran.
    std::vector<Value> arguments;
};

/// The sink of a control's events: it records them by name and runs the handlers that were set.
class EventRecorder {
public:
    using Handler = std::function<void(const EventCall&)>;

    /// Connects to the default event interface that the control's class information names.
    void Connect(IUnknown* control);
    void Disconnect() { connection_.reset(); }

    void On(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    /// Runs for every event, after its own handler.
    void OnAny(Handler handler) { anyHandler_ = std::move(handler); }
    /// Answers the event by setting its `Cancel` argument.
    void Cancel(const std::string& name);

    const std::vector<RecordedEvent>& All() const { return log_; }
    std::vector<RecordedEvent> Named(std::string_view name) const;
    /// The recorded names in order, separated by spaces. With `only`, others are left out.
    std::string Sequence(std::initializer_list<std::string_view> only = {}) const;
    void Clear() { log_.clear(); }

    /// A program that runs for long turns this off.
    bool recording = true;

private:
    class Sink;
    void Deliver(const EventCall& call);

    std::map<std::string, Handler> handlers_;
    Handler anyHandler_;
    std::vector<RecordedEvent> log_;
    std::optional<Connection> connection_;
};

}  // namespace vtl::test
