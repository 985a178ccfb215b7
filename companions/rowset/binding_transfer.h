#pragma once

#include <cstdint>
#include <span>

#include "framework/win32/ole_db.h"
#include "framework/win32/variant.h"

namespace vtl {

/// Whether values can be moved through a binding of this type.
bool IsBindableType(DBTYPE type);

/// Whether a status says that a value, or a NULL, was transferred.
bool IsTransferred(DBSTATUS status);

/// Each writes the parts that the binding asks for into the consumer's buffer, and answers the status. VT_EMPTY and
/// VT_NULL are NULLs. What a by-reference binding receives is task memory.
DBSTATUS WriteValue(const DBBINDING& binding, void* buffer, const Variant& value);
DBSTATUS WriteBytes(const DBBINDING& binding, void* buffer, std::span<const std::uint8_t> bytes);
DBSTATUS WriteStatus(const DBBINDING& binding, void* buffer, DBSTATUS status);

/// Copies the value that a consumer has put into its buffer; a NULL gives VT_NULL. Answers the status.
DBSTATUS ReadValue(const DBBINDING& binding, const void* buffer, Variant& out);

}  // namespace vtl
