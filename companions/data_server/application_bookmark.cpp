#include "companions/data_server/application_bookmark.h"

#include "framework/util/byte_reader.h"
#include "framework/util/byte_writer.h"

namespace vtl {
namespace {

bool IsBookmarkType(VARTYPE type) { return (type >= VT_I4 && type <= VT_BSTR) || type == ByteArrayType; }

}  // namespace

Blob PackBookmark(Variant value) {
    if (value.vt == VT_I2 || value.vt == VT_UI1) static_cast<void>(value.ChangeType(VT_I4));
    if (!IsBookmarkType(value.vt)) return {};
    Blob contents;
    contents.AssignVariant(value);

    ByteWriter writer;
    writer.Write<VARTYPE>(value.vt);
    writer.WriteBytes(contents.Bytes());
    return Blob(writer.Bytes());
}

Variant UnpackBookmark(const Blob& bookmark) {
    ByteReader reader(bookmark.Bytes());
    const auto type = reader.Read<VARTYPE>();
    Variant value;
    if (IsBookmarkType(type)) Blob(reader.ReadBytes(reader.Remaining())).ToVariant(&value, type);
    return value;
}

}  // namespace vtl
