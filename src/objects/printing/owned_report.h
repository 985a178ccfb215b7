#pragma once

#include <memory>

#include "framework/win32/variant.h"
#include "objects/printing/control_data_provider.h"

namespace vtl {

/// A report of the print library, made on first use, together with the provider that it reads from.
class OwnedReport {
public:
    /// Neither is counted. `settings` is null for a report that only exports.
    OwnedReport(BoundControl& control, IUnknown* settings) : provider_(control), settings_(settings) {}

    /// False when the library cannot be loaded.
    [[nodiscard]] bool EnsureReport();
    void ReleaseReport();

    explicit operator bool() const { return report_ != nullptr; }
    TabReport* operator->() const { return report_.get(); }
    TabReport& operator*() const { return *report_; }

private:
    struct Deleter {
        void operator()(TabReport* report) const;
    };

    ControlDataProvider provider_;
    IUnknown* const settings_;
    /// After the provider, so that it ends first.
    std::unique_ptr<TabReport, Deleter> report_;
};

/// A method's `selector` argument; all rows when it is missing or is no small integer.
int RowSelectorOf(const Variant& argument);

}  // namespace vtl
