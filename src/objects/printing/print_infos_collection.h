#pragma once

#include "objects/control_object.h"

namespace vtl {

class PrintInfoList;

/// A control's `PrintInfos`. An empty one counts one item, which is made when somebody first asks for it.
class PrintInfosCollection final : public ControlObject<Collection> {
public:
    explicit PrintInfosCollection(BoundControl& owner);

    /// The default member, without an index, is the default `PrintInfo`.
    HRESULT GetProperty(DISPID dispid, Variant& value) override;

    LONG GetCount() override;
    HRESULT SelectByName(const RcString& name) override;
    HRESULT SelectByIndex(LONG index) override;
    HRESULT GetCurrentItem(Variant& item) override;
    /// While the control loads, the first item replaces all and each further one is appended.
    HRESULT PutCurrentItem(const Variant& item) override;
    HRESULT Add(const Arguments& arguments, Variant& item) override;
    HRESULT RemoveCurrent() override;
    HRESULT Clear() override;

private:
    PrintInfoList& List() const { return Owner().PrintInfos(); }
    bool ShowsImplicitDefault() const;
    HRESULT AddRecord(const RcString& name);
};

}  // namespace vtl
