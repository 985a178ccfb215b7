/*
 * Moves single values between a Variant and a consumer's raw buffer, laid out by a DBBINDING that
 * gives value, length and status an offset each and names in dwPart the parts that are bound.
 * WriteValue works on a copy: it settles NULL, VARIANT and bytes first and converts the rest to a
 * carrier type. Text and bytes then end in WriteRun, which allocates or truncates. What is
 * transferred passes through Finish, while a failed conversion writes a status alone. ReadValue
 * goes the other way and takes fewer types.
 */
#include "companions/rowset/binding_transfer.h"

#include <algorithm>
#include <cstring>

#include "framework/util/blob.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

/// The size of a type that is also a VARTYPE and lies in a VARIANT by value; 0 for any other.
size_t ScalarSize(DBTYPE type) {
    switch (type) {
        case DBTYPE_I1:
        case DBTYPE_UI1: return sizeof(BYTE);
        case DBTYPE_I2:
        case DBTYPE_UI2:
        case DBTYPE_BOOL: return sizeof(SHORT);
        case DBTYPE_I4:
        case DBTYPE_UI4:
        case DBTYPE_R4: return sizeof(LONG);
        case DBTYPE_I8:
        case DBTYPE_UI8:
        case DBTYPE_R8:
        case DBTYPE_CY:
        case DBTYPE_DATE: return sizeof(LONGLONG);
        default: return 0;
    }
}

// Drops the by-reference flag, so that DBTYPE_BYREF | DBTYPE_WSTR is handled as DBTYPE_WSTR.
DBTYPE BaseType(DBTYPE type) { return type & ~DBTYPE_BYREF; }

// A consumer's offsets need not be aligned.

template <class T>
void Store(void* buffer, DBBYTEOFFSET offset, const T& value) {
    std::memcpy(static_cast<BYTE*>(buffer) + offset, &value, sizeof value);
}

template <class T>
T Load(const void* buffer, DBBYTEOFFSET offset) {
    T value;
    std::memcpy(&value, static_cast<const BYTE*>(buffer) + offset, sizeof value);
    return value;
}

bool WantsValue(const DBBINDING& binding) { return binding.dwPart & DBPART_VALUE; }

// The length is stored before the status and is that of the whole value, even after truncation, so
// a consumer can learn how large a buffer it needs. The status is answered even if the binding has
// no place for it.
DBSTATUS Finish(const DBBINDING& binding, void* buffer, size_t length, DBSTATUS status = DBSTATUS_S_OK) {
    if (binding.dwPart & DBPART_LENGTH) Store<DBLENGTH>(buffer, binding.obLength, length);
    return WriteStatus(binding, buffer, status);
}

/// Writes a value of variable length, followed by `terminator` zero bytes.
DBSTATUS WriteRun(const DBBINDING& binding, void* buffer, const void* bytes, size_t size, size_t terminator) {
    if (!WantsValue(binding)) return Finish(binding, buffer, size);
    // By reference nothing is truncated and cbMaxLen plays no part: the buffer receives a pointer
    // to a full copy. Detach hands that copy to the consumer, which has to free it.
    if (binding.wType & DBTYPE_BYREF) {
        auto copy = TaskMemory<BYTE>::Allocate(size + terminator);
        std::copy_n(static_cast<const BYTE*>(bytes), size, copy.Get());
        Store(buffer, binding.obValue, copy.Detach());
        return Finish(binding, buffer, size);
    }
    // Without this test the unsigned subtraction below would wrap round to a huge limit.
    if (binding.cbMaxLen < terminator) return Finish(binding, buffer, size, DBSTATUS_S_TRUNCATED);
    size_t kept = std::min<DBLENGTH>(size, binding.cbMaxLen - terminator);
    // Keeps whole characters, since the terminator is as wide as one. Ten bytes of wide text with
    // cbMaxLen 7 give min(10, 5) = 5, cut to 4: two characters and a terminator fill six bytes,
    // and the status is truncated. Bytes have no terminator, and the test also avoids a division
    // by zero.
    if (terminator > 0) kept -= kept % terminator;
    BYTE* const end = std::copy_n(static_cast<const BYTE*>(bytes), kept, static_cast<BYTE*>(buffer) + binding.obValue);
    std::fill_n(end, terminator, 0);
    return Finish(binding, buffer, size, kept < size ? DBSTATUS_S_TRUNCATED : DBSTATUS_S_OK);
}

DBSTATUS WriteText(const DBBINDING& binding, void* buffer, Bstr text) {
    const size_t wideSize = text.View().size() * sizeof(OLECHAR);
    if (BaseType(binding.wType) == DBTYPE_WSTR) return WriteRun(binding, buffer, text.Get(), wideSize, sizeof(OLECHAR));
    if (BaseType(binding.wType) == DBTYPE_STR) {
        const std::string ansi = text.Ansi();
        return WriteRun(binding, buffer, ansi.data(), ansi.size(), sizeof(char));
    }
    // For DBTYPE_BSTR the string itself changes hands: after Detach the consumer owns it. If no
    // value is bound, `text` keeps it and frees it.
    if (WantsValue(binding)) Store(buffer, binding.obValue, text.Detach());
    return Finish(binding, buffer, sizeof(BSTR));
}

DBSTATUS WriteNull(const DBBINDING& binding, void* buffer) {
    // A VARIANT can say so itself, to a consumer that binds no status.
    if (binding.wType == DBTYPE_VARIANT && WantsValue(binding))
        Store(buffer, binding.obValue, Variant::Null().Detach());
    return Finish(binding, buffer, 0, DBSTATUS_S_ISNULL);
}

/// The VARTYPE to which a value is converted on its way into a binding.
VARTYPE CarrierType(DBTYPE type) {
    // A scalar travels as its own type and a chapter as a 64-bit integer. STR, WSTR and BSTR have
    // no scalar size and so travel as VT_BSTR, from which WriteText makes the final form.
    return type == DBTYPE_HCHAPTER ? VARTYPE{VT_I8} : ScalarSize(type) > 0 ? type : VARTYPE{VT_BSTR};
}

template <class Character>
Variant ReadText(const DBBINDING& binding, const void* buffer) {
    const auto* text = (binding.wType & DBTYPE_BYREF)
                           ? Load<const Character*>(buffer, binding.obValue)
                           : reinterpret_cast<const Character*>(static_cast<const BYTE*>(buffer) + binding.obValue);
    // With no length bound the text has to end in a zero character, because the pointer alone is
    // passed on.
    if (!text || !(binding.dwPart & DBPART_LENGTH)) return text;
    // The bound length counts bytes: 6 gives three wide characters or six narrow ones.
    return std::basic_string_view(text, Load<DBLENGTH>(buffer, binding.obLength) / sizeof(Character));
}

}  // namespace

bool IsBindableType(DBTYPE type) {
    // Only strings and bytes are tested without the by-reference flag. DBTYPE_BYREF | DBTYPE_I4 is
    // therefore refused, as ScalarSize knows no such type.
    const DBTYPE base = BaseType(type);
    return base == DBTYPE_STR || base == DBTYPE_WSTR || base == DBTYPE_BYTES || type == DBTYPE_BSTR ||
           type == DBTYPE_VARIANT || type == DBTYPE_HCHAPTER || ScalarSize(type) > 0;
}

bool IsTransferred(DBSTATUS status) {
    return status == DBSTATUS_S_OK || status == DBSTATUS_S_ISNULL || status == DBSTATUS_S_TRUNCATED;
}

DBSTATUS WriteStatus(const DBBINDING& binding, void* buffer, DBSTATUS status) {
    if (binding.dwPart & DBPART_STATUS) Store(buffer, binding.obStatus, status);
    return status;
}

DBSTATUS WriteBytes(const DBBINDING& binding, void* buffer, std::span<const std::uint8_t> bytes) {
    return WriteRun(binding, buffer, bytes.data(), bytes.size(), 0);
}

DBSTATUS WriteValue(const DBBINDING& binding, void* buffer, const Variant& value) {
    Variant copy;
    // Follows a VT_BYREF variant to its value and makes a copy that can be converted or detached
    // while the caller's stays as it was. The cast is needed because the function takes a pointer
    // to non-const.
    if (FAILED(VariantCopyInd(&copy, const_cast<Variant*>(&value)))) {
        return WriteStatus(binding, buffer, DBSTATUS_E_CANTCONVERTVALUE);
    }
    if (copy.IsEmpty() || copy.IsNull()) return WriteNull(binding, buffer);
    if (binding.wType == DBTYPE_VARIANT) {
        if (WantsValue(binding)) Store(buffer, binding.obValue, copy.Detach());
        return Finish(binding, buffer, sizeof(VARIANT));
    }
    if (BaseType(binding.wType) == DBTYPE_BYTES) {
        Blob bytes;
        bytes.AssignVariant(copy);
        return WriteBytes(binding, buffer, bytes.Bytes());
    }

    if (const HRESULT converted = copy.ChangeType(CarrierType(binding.wType)); FAILED(converted)) {
        return WriteStatus(binding, buffer,
                           converted == DISP_E_OVERFLOW ? DBSTATUS_E_DATAOVERFLOW : DBSTATUS_E_CANTCONVERTVALUE);
    }
    // The string moves from the variant into a Bstr without being copied, so it has one owner
    // throughout.
    if (copy.vt == VT_BSTR) return WriteText(binding, buffer, Bstr::Adopt(copy.Detach().bstrVal));
    const size_t size = binding.wType == DBTYPE_HCHAPTER ? sizeof(HCHAPTER) : ScalarSize(binding.wType);
    // The members of a VARIANT's union share one address, so `size` bytes from llVal are the value
    // of whichever scalar type the copy now has.
    if (WantsValue(binding)) std::memcpy(static_cast<BYTE*>(buffer) + binding.obValue, &copy.llVal, size);
    return Finish(binding, buffer, size);
}

DBSTATUS ReadValue(const DBBINDING& binding, const void* buffer, Variant& out) {
    const DBSTATUS given =
        (binding.dwPart & DBPART_STATUS) ? Load<DBSTATUS>(buffer, binding.obStatus) : DBSTATUS{DBSTATUS_S_OK};
    // Set before the checks, so that each early return leaves a NULL in `out` and not an older
    // value.
    out = Variant::Null();
    if (given == DBSTATUS_S_ISNULL) return given;
    // A consumer may hand in only OK or ISNULL; even DBSTATUS_S_TRUNCATED is turned down here.
    if (given != DBSTATUS_S_OK) return DBSTATUS_E_BADSTATUS;
    if (!WantsValue(binding)) return DBSTATUS_E_UNAVAILABLE;

    if (binding.wType == DBTYPE_VARIANT) {
        // A plain VARIANT, which has no destructor: the contents still belong to the consumer, and
        // `out` gets a copy.
        auto value = Load<VARIANT>(buffer, binding.obValue);
        if (FAILED(VariantCopyInd(&out, &value))) return DBSTATUS_E_CANTCONVERTVALUE;
    } else if (binding.wType == DBTYPE_BSTR) {
        out = BstrView(Load<BSTR>(buffer, binding.obValue));
    } else if (BaseType(binding.wType) == DBTYPE_STR) {
        out = ReadText<char>(binding, buffer);
    } else if (BaseType(binding.wType) == DBTYPE_WSTR) {
        out = ReadText<wchar_t>(binding, buffer);
    } else if (const size_t size = ScalarSize(binding.wType)) {
        // The type is set after the bytes, and can be taken from the binding because ScalarSize
        // accepts only types that are VARTYPEs too. `out` is VT_NULL until then, so nothing is
        // overwritten that had to be freed.
        std::memcpy(&out.llVal, static_cast<const BYTE*>(buffer) + binding.obValue, size);
        out.vt = binding.wType;
    } else {
        // Bytes, chapters and by-reference scalars end here, though WriteValue can write the first
        // two.
        return DBSTATUS_E_CANTCONVERTVALUE;
    }
    return DBSTATUS_S_OK;
}

}  // namespace vtl
