#pragma once

#include "framework/win32/platform.h"

// Private interfaces that data sources of our own family may answer.

/// Offered by getDataMember: the source stands in for another one.
struct SourceDelegateInterface : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDelegate(IUnknown** source) = 0;
};
__CRT_UUID_DECL(SourceDelegateInterface, 0x5e0c9a41, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)

/// Offered by getDataMember: how the source wants to be used.
struct SourceOptionsInterface : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
    virtual VARIANT_BOOL STDMETHODCALLTYPE IsReadOnly() = 0;
};
__CRT_UUID_DECL(SourceOptionsInterface, 0x5e0c9a42, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)

/// The custom object of an OLE DB error record: a non-zero flag marks the error as the source's own.
struct CustomErrorInterface : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetFlag(LONG* flag) = 0;
};
__CRT_UUID_DECL(CustomErrorInterface, 0x5e0c9a43, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)

namespace vtl {

/// The companion data server's class, which is also the identifier of its main interface.
inline constexpr GUID CompanionClassId{0x5e0c9a44, 0x7b3d, 0x4f62, {0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5}};

/// The interface through which the companion data server calls an unbound cursor.
inline constexpr GUID UnboundCursorId{0x5e0c9a45, 0x7b3d, 0x4f62, {0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5}};

}  // namespace vtl
