#include "framework/win32/guard.h"

#include <new>
#include <stdexcept>

namespace vtl {

HRESULT ResultOfCurrentException() noexcept {
    try {
        throw;
    } catch (const HResultError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::length_error&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace vtl
