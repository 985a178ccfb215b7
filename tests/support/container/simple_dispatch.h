#pragma once

#include "framework/win32/platform.h"

namespace vtl::test {

/// An IDispatch without type information or names, which leaves only `Invoke` to write.
struct SimpleDispatch : IDispatch {
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

}  // namespace vtl::test

__CRT_UUID_DECL(vtl::test::SimpleDispatch, 0x00020400, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46)
