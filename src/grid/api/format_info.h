#pragma once

namespace vtl {

/// The owner's own record for a column, which the grid copies and destroys with the column.
struct FormatInfo {
    void (*destroy)(void* data) = nullptr;
    void* (*copy)(const void* data) = nullptr;
    void* data = nullptr;
};

}  // namespace vtl
