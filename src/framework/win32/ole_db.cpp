// Makes the OLE DB header define its property sets and column identifiers, which no import library holds.
#define DBINITCONSTANTS
#include "framework/win32/ole_db.h"

extern "C" const IID IID_DataSource = __uuidof(DataSource);
extern "C" const IID IID_DataSourceListener = __uuidof(DataSourceListener);
