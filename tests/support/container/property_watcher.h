#pragma once

#include <set>
#include <vector>

#include "framework/win32/com_object.h"

namespace vtl::test {

/// A property-notification sink that records what it is asked and told.
struct PropertyWatcher : ComObject<IPropertyNotifySink> {
    STDMETHODIMP OnRequestEdit(DISPID property) override {
        requested.push_back(property);
        return vetoed.contains(property) ? S_FALSE : S_OK;
    }

    STDMETHODIMP OnChanged(DISPID property) override {
        changed.push_back(property);
        return S_OK;
    }

    std::set<DISPID> vetoed;
    std::vector<DISPID> requested;
    std::vector<DISPID> changed;
};

}  // namespace vtl::test
