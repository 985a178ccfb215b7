#include "data/oledb/row_layout.h"

#include <algorithm>
#include <cstring>

#include "data/cursor/column_list.h"
#include "framework/win32/guard.h"
#include "framework/win32/task_memory.h"

namespace vtl {
namespace {

constexpr DBTYPE BytesByReference = DBTYPE_BYTES | DBTYPE_BYREF;
constexpr DBLENGTH NoLengthLimit = ~DBLENGTH{0};

// Every type but VARIANT fits the room of a pointer.
static_assert(sizeof(HCHAPTER) == sizeof(void*));
size_t SizeOf(DBTYPE type) { return type == DBTYPE_VARIANT ? sizeof(VARIANT) : sizeof(void*); }
size_t AlignmentOf(DBTYPE type) { return type == DBTYPE_VARIANT ? alignof(VARIANT) : alignof(void*); }

DBBINDING Bind(DBORDINAL ordinal, DBTYPE type, DBPART parts, DBLENGTH maxLength) {
    return {.iOrdinal = ordinal,
            .dwPart = parts,
            .dwMemOwner = DBMEMOWNER_CLIENTOWNED,
            .eParamIO = DBPARAMIO_NOTPARAM,
            .cbMaxLen = maxLength,
            .wType = type};
}

}  // namespace

size_t RowLayout::Reserve(size_t size, size_t alignment) {
    const size_t offset = (rowSize_ + alignment - 1) / alignment * alignment;
    rowSize_ = offset + size;
    return offset;
}

size_t RowLayout::AddValue(DBORDINAL ordinal, DBTYPE type) {
    DBBINDING binding = Bind(ordinal, type, DBPART_VALUE | DBPART_STATUS, NoLengthLimit);
    binding.obValue = Reserve(SizeOf(type), AlignmentOf(type));
    binding.obStatus = Reserve(sizeof(DBSTATUS), alignof(DBSTATUS));
    bindings_.push_back(binding);
    return bindings_.size() - 1;
}

size_t RowLayout::AddBookmark(int size) {
    const bool varies = size == VariableBookmarkSize;
    DBBINDING binding = Bind(0, varies ? BytesByReference : DBTYPE{DBTYPE_BYTES},
                             DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS, varies ? NoLengthLimit : size);
    binding.obValue = Reserve(varies ? sizeof(void*) : size, alignof(void*));
    binding.obLength = Reserve(sizeof(DBLENGTH), alignof(DBLENGTH));
    binding.obStatus = Reserve(sizeof(DBSTATUS), alignof(DBSTATUS));
    bindings_.push_back(binding);
    return bindings_.size() - 1;
}

RowLayout RowLayout::BareValue(DBORDINAL ordinal, DBTYPE type) {
    RowLayout layout;
    layout.Reserve(SizeOf(type), AlignmentOf(type));
    layout.bindings_.push_back(Bind(ordinal, type, DBPART_VALUE, SizeOf(type)));
    return layout;
}

HRESULT RowAccessor::Create(IUnknown& rowset, RowLayout layout) {
    Reset();
    layout_ = std::move(layout);
    VTL_RETURN_IF_FAILED(QueryInto(rowset, owner_));
    const auto bindings = layout_.Bindings();
    HACCESSOR handle = DB_NULL_HACCESSOR;
    const HRESULT result =
        owner_->CreateAccessor(DBACCESSOR_ROWDATA, bindings.size(), bindings.data(), 0, &handle, nullptr);
    VTL_RETURN_IF_FAILED(result);
    handle_ = handle;
    return handle_ ? result : E_FAIL;
}

void RowAccessor::Reset() {
    if (const HACCESSOR handle = std::exchange(handle_, DB_NULL_HACCESSOR)) owner_->ReleaseAccessor(handle, nullptr);
    owner_.Clear();
}

RowImage::RowImage(const RowAccessor& accessor) : accessor_(accessor), bytes_(accessor.Layout().RowSize()) {}

template <class T>
T RowImage::Load(DBBYTEOFFSET offset) const {
    T value;
    std::memcpy(&value, &bytes_[offset], sizeof value);
    return value;
}

template <class T>
T RowImage::Take(DBBYTEOFFSET offset) {
    const T value = Load<T>(offset);
    std::memset(&bytes_[offset], 0, sizeof value);
    return value;
}

HRESULT RowImage::Read(IRowset& rowset, HROW row) {
    Clear();
    const HRESULT result = rowset.GetData(row, accessor_.Handle(), bytes_.data());
    // After any other failure the buffer's contents are undefined, and nothing in it is ours to free.
    if (FAILED(result) && result != DB_E_ERRORSOCCURRED) std::ranges::fill(bytes_, 0);
    return result;
}

DBSTATUS RowImage::Status(size_t slot) const { return Load<DBSTATUS>(Binding(slot).obStatus); }

bool RowImage::HoldsValue(size_t slot) const {
    return Status(slot) == DBSTATUS_S_OK || Status(slot) == DBSTATUS_S_TRUNCATED;
}

Variant RowImage::TakeValue(size_t slot) {
    const DBBYTEOFFSET offset = Binding(slot).obValue;
    if (Type(slot) == DBTYPE_BSTR) return Bstr::Adopt(HoldsValue(slot) ? Take<BSTR>(offset) : nullptr);
    if (!HoldsValue(slot)) return Status(slot) == DBSTATUS_S_ISNULL ? Variant::Null() : Variant();
    VARIANT value = Take<VARIANT>(offset);
    // A Variant would take a VT_BLOB for one of its own making.
    return value.vt == VT_BLOB ? Variant() : Variant::Adopt(value);
}

std::string RowImage::Text(size_t slot) const {
    const char* text = Load<const char*>(Binding(slot).obValue);
    return text && Status(slot) == DBSTATUS_S_OK ? text : "";
}

bool RowImage::Bool(size_t slot) const { return Load<VARIANT_BOOL>(Binding(slot).obValue) != VARIANT_FALSE; }

std::optional<Blob> RowImage::Bookmark(size_t slot) const {
    const DBBINDING& binding = Binding(slot);
    const auto length = Load<DBLENGTH>(binding.obLength);
    const BYTE* bytes = binding.wType == BytesByReference ? Load<BYTE*>(binding.obValue) : &bytes_[binding.obValue];
    if (Status(slot) != DBSTATUS_S_OK || !bytes || length == 0 || length > binding.cbMaxLen) return std::nullopt;
    return Blob(bytes, length);
}

HCHAPTER RowImage::Chapter(size_t slot) const {
    return Status(slot) == DBSTATUS_S_OK ? Load<HCHAPTER>(Binding(slot).obValue) : DB_NULL_HCHAPTER;
}

void RowImage::Clear() {
    for (size_t slot = 0; slot < accessor_.Layout().Bindings().size(); ++slot) {
        if (Type(slot) == DBTYPE_VARIANT || Type(slot) == DBTYPE_BSTR) {
            TakeValue(slot);
        } else if ((Type(slot) & DBTYPE_BYREF) && HoldsValue(slot)) {
            TaskMemFree(Take<void*>(Binding(slot).obValue));
        }
    }
    std::ranges::fill(bytes_, 0);
}

}  // namespace vtl
