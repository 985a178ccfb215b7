#pragma once

#include "data/unbound/unbound_cursor_interface.h"

// What the controls call in the companion data server. One object answers these and `DataSource`.

namespace vtl {

/// Its identifier is `CompanionClassId`.
struct CompanionServer : IUnknown {
    /// The server keeps a reference to the cursor, and gets all its rows through it.
    STDMETHOD(Attach)(UnboundKind kind, UnboundCursorInterface* cursor) = 0;
};

/// Translates between the rowset's bookmarks and the application's. Both arguments may be the same value.
struct CompanionBookmarks : IUnknown {
    STDMETHOD(ToApplication)(VARIANT* from, VARIANT* to) = 0;
    STDMETHOD(FromApplication)(VARIANT* from, VARIANT* to) = 0;
};

struct CompanionPrivate : IUnknown {
    /// Called with 0 after each rebind. Row handles and the current row must survive it.
    STDMETHOD(OnRebind)(LONG reserved) = 0;
};

}  // namespace vtl

__CRT_UUID_DECL(vtl::CompanionServer, 0x5e0c9a44, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)
__CRT_UUID_DECL(vtl::CompanionBookmarks, 0x5e0c9a46, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)
__CRT_UUID_DECL(vtl::CompanionPrivate, 0x5e0c9a47, 0x7b3d, 0x4f62, 0x9c, 0x18, 0xd4, 0x6a, 0x21, 0xe7, 0x83, 0xb5)
