#pragma once

#include "framework/win32/platform.h"

#include <msdatsrc.h>
#include <oledb.h>
#include <oledberr.h>

// The platform's OLE DB headers attach no identifiers to their interfaces, and __uuidof needs them.
#define VTL_OLE_DB_UUID(type, first) \
    __CRT_UUID_DECL(type, first, 0x2a1c, 0x11ce, 0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d)

VTL_OLE_DB_UUID(IAccessor, 0x0c733a8c)
VTL_OLE_DB_UUID(IChapteredRowset, 0x0c733a93)
VTL_OLE_DB_UUID(IColumnsInfo, 0x0c733a11)
VTL_OLE_DB_UUID(IColumnsRowset, 0x0c733a10)
VTL_OLE_DB_UUID(IConvertType, 0x0c733a88)
VTL_OLE_DB_UUID(IDBAsynchStatus, 0x0c733a95)
VTL_OLE_DB_UUID(IErrorRecords, 0x0c733a67)
VTL_OLE_DB_UUID(IRowPosition, 0x0c733a94)
__CRT_UUID_DECL(IRowPositionChange, 0x0997a571, 0x126e, 0x11d0, 0x9f, 0x8a, 0x00, 0xa0, 0xc9, 0xa0, 0x63, 0x1e)
VTL_OLE_DB_UUID(IRowset, 0x0c733a7c)
VTL_OLE_DB_UUID(IRowsetChange, 0x0c733a05)
VTL_OLE_DB_UUID(IRowsetChapterMember, 0x0c733aa8)
VTL_OLE_DB_UUID(IRowsetFind, 0x0c733a9d)
VTL_OLE_DB_UUID(IRowsetIdentity, 0x0c733a09)
VTL_OLE_DB_UUID(IRowsetInfo, 0x0c733a55)
VTL_OLE_DB_UUID(IRowsetLocate, 0x0c733a7d)
VTL_OLE_DB_UUID(IRowsetNotify, 0x0c733a83)
VTL_OLE_DB_UUID(IRowsetScroll, 0x0c733a7e)
VTL_OLE_DB_UUID(IRowsetUpdate, 0x0c733a6d)
VTL_OLE_DB_UUID(ISQLErrorInfo, 0x0c733a74)

#undef VTL_OLE_DB_UUID

__CRT_UUID_DECL(DataSourceListener, 0x7c0ffab2, 0xcd84, 0x11d0, 0x94, 0x9a, 0x00, 0xa0, 0xc9, 0x11, 0x10, 0xed)
__CRT_UUID_DECL(DataSource, 0x7c0ffab3, 0xcd84, 0x11d0, 0x94, 0x9a, 0x00, 0xa0, 0xc9, 0x11, 0x10, 0xed)
