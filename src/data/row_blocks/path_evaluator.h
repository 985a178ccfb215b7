#pragma once

#include "data/row_blocks/row_block_interfaces.h"
#include "framework/automation/interface_part.h"

namespace vtl {

class RowBlockHost;

/// The part of a row-block source that reads properties by their paths. Its owner keeps the host alive.
class PathEvaluator final : public InterfacePart<PathEvaluatorInterface, IUnknown> {
public:
    PathEvaluator(IUnknown& owner, const RowBlockHost& host) : InterfacePart(owner), host_(host) {}

    STDMETHODIMP Reserved() override { return E_NOTIMPL; }
    STDMETHODIMP Evaluate(LPCWSTR path, VARIANT* result, BSTR* errorText) override;

private:
    const RowBlockHost& host_;
};

}  // namespace vtl
