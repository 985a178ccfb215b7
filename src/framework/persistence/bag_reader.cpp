/*
 * Fills a property section from a property bag, led by the properties that a type library
 * declares. The reader walks the declared properties, picks a way to read each by its type, and
 * calls itself with a longer name prefix for nested objects and collection items, whose values go
 * into property sets of their own. The dictionary comes last and adds properties that are not
 * declared. A missing entry is mostly passed over, while a broken object ends the reading and
 * makes the result false.
 */
#include "framework/persistence/bag_reader.h"

#include "framework/persistence/bag_format.h"
#include "framework/persistence/declared_properties.h"
#include "framework/persistence/prop_set.h"
#include "framework/persistence/stored_objects.h"
#include "framework/persistence/value_arrays.h"
#include "framework/util/base64.h"
#include "framework/win32/com_text.h"
#include "framework/win32/guard.h"
#include "framework/win32/stream.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

using namespace bag_format;

/// The bag's own data names the types to ask for. Asked for a reference or an array, a bag would follow a null
/// pointer; asked for an object, it would make whatever class the data names.
bool CanAskFor(VARTYPE type) {
    const bool pointer = type == VT_DISPATCH || type == VT_UNKNOWN || type == VT_VARIANT;
    // VT_UINT is 23, so the comparison also refuses whatever carries VT_ARRAY or VT_BYREF, whose
    // flags lie far above it. VT_EMPTY is 0 and passes.
    return type == VT_FILETIME || (type <= VT_UINT && !pointer);
}

/// A font that refuses one of the fields is not the font that was saved.
HRESULT ApplyFields(const FontFields& fields, IFont& font) {
    // The first refusal returns at once and leaves the font half changed, so the caller must drop
    // it.
    VTL_RETURN_IF_FAILED(font.put_Name(Bstr(fields.name).Get()));
    VTL_RETURN_IF_FAILED(font.put_Size(fields.size));
    VTL_RETURN_IF_FAILED(font.put_Charset(static_cast<SHORT>(fields.charset)));
    VTL_RETURN_IF_FAILED(font.put_Weight(static_cast<SHORT>(fields.weight)));
    VTL_RETURN_IF_FAILED(font.put_Underline(fields.underline));
    VTL_RETURN_IF_FAILED(font.put_Italic(fields.italic));
    return font.put_Strikethrough(fields.strikethrough);
}

// The set must already have its control section, as those from ReadNestedSet do; the result of the
// search is used unchecked.
bool HasValues(const PropSet& set) { return !set.FindSection(ControlSectionId)->Values().empty(); }

/// Reads the entries of one object. The steps answer false for an entry that is there but unusable.
class BagReader {
public:
    BagReader(const BagSource& source, PropSection& section, int depth)
        : source_(source), section_(section), depth_(depth) {}

    // On false the section may still hold the values read before the failure. When a nested object
    // fails, the enclosing calls log as well, so the log names the innermost property first and
    // then the ones around it.
    bool ReadSection(ITypeInfo& type, std::string_view prefix) const {
        for (const DeclaredProperty& property : DeclaredPropertiesOf(type)) {
            if (property.name.IsEmpty()) return false;
            const std::string name = FullName(prefix, property.name);
            if (!ReadProperty(property.id, property.type, name)) {
                LogFailure(name);
                return false;
            }
        }
        ReadDictionary(prefix);
        return true;
    }

private:
    bool ReadProperty(DISPID id, const DeclaredType& type, const std::string& name) const {
        if (type.objectType) return ReadObject(id, *type.objectType, name);
        if (type.vt == VT_VARIANT) {
            ReadVariant(id, name);
        } else if (!ReadScalar(id, name, type.vt) && type.vt == VT_UI4) {
            // A system colour is saved as a negative number, which a bag of texts cannot give as an unsigned one.
            ReadScalar(id, name, VT_I4);
        }
        return true;
    }

    bool ReadScalar(DISPID id, const std::string& name, VARTYPE type) const {
        auto value = Read(name, type);
        if (value) section_.SetValue(id, std::move(*value));
        return value.has_value();
    }

    void ReadVariant(DISPID id, const std::string& name) const {
        // Without a ".vt" entry this is 0, VT_EMPTY, and the bag may answer with any type. With 8
        // the value is read as a string; with 9, VT_DISPATCH, ReadScalar refuses and the class
        // entry decides. A streamed object that fails here is left out without failing the
        // section.
        const auto type = static_cast<VARTYPE>(ReadNumber(name + TypeSuffix));
        if (!ReadScalar(id, name, type) && ReadText(name + ClassSuffix)) ReadStreamedObject(id, name);
    }

    bool ReadObject(DISPID id, ITypeInfo& type, const std::string& name) const {
        // Fonts must come before the test for a class entry, because a font may have one too and
        // is still saved as text, not in chunks.
        if (IsFontType(type)) return ReadFont(id, name);
        if (IsCollectionType(type)) {
            const auto itemType = ItemTypeOf(type);
            return !itemType || ReadCollection(id, *itemType, name);
        }
        if (ReadText(name + ClassSuffix)) return ReadStreamedObject(id, name);
        // The entry under the object's own name only shows that the object was saved; its
        // properties stand under longer names.
        if (!ReadText(name)) return true;

        const auto set = ReadNestedSet(type, name);
        if (set && HasValues(*set)) section_.SetValue(id, set->AsVariant());
        return static_cast<bool>(set);
    }

    bool ReadCollection(DISPID id, ITypeInfo& itemType, const std::string& name) const {
        const LONG count = ReadNumber(name + CountSuffix);
        std::vector<Variant> items;
        // A missing or negative count runs no turn and sets nothing. A count of 2 for "Columns"
        // needs values under both "Columns(0)" and "Columns(1)"; one element without them fails
        // the whole collection, so an excessive count ends at the first gap.
        for (LONG index = 0; index < count; ++index) {
            const auto set = ReadNestedSet(itemType, IndexedName(name, index));
            if (!set || !HasValues(*set)) return false;
            items.push_back(set->AsVariant());
        }
        if (!items.empty()) section_.SetValue(id, MakeArray(VT_UNKNOWN, std::move(items)));
        return true;
    }

    InterfacePtr<PropSet> ReadNestedSet(ITypeInfo& type, const std::string& prefix) const {
        // Ends the recursion for types that contain themselves. Too deep a level counts as a
        // failure, not as an empty object.
        if (depth_ >= MaxObjectNesting) return nullptr;
        const auto set = MakeCom<PropSet>();
        const BagReader nested(source_, set->AddSection(ControlSectionId), depth_ + 1);
        return nested.ReadSection(type, prefix) ? set : nullptr;
    }

    bool ReadFont(DISPID id, const std::string& name) const {
        const auto text = ReadText(name);
        if (!text) return true;
        const auto fields = ParseFont(*text);
        // CLSID_StdFont serves only when the bag names no class for the font. Text that does not
        // parse makes no object at all.
        const auto font = fields ? CreateObject(name, CLSID_StdFont).As<IFont>() : nullptr;
        if (!font || FAILED(ApplyFields(*fields, *font))) return false;
        section_.SetValue(id, static_cast<IUnknown*>(font.Get()));
        return true;
    }

    bool ReadStreamedObject(DISPID id, const std::string& name) const {
        const auto object = CreateObject(name, CLSID_NULL);
        const auto persistence = StreamPersistenceOf(object.Get());
        if (!persistence) return false;

        std::vector<std::uint8_t> bytes;
        // The chunks are numbered from 0 and the first missing number ends them. Each is decoded
        // by itself, so the bytes can be joined in order before the object loads them in one go.
        for (int index = 0; const auto text = ReadText(IndexedName(name, index)); ++index) {
            const auto chunk = Base64Decode(*text, Base64Mode::Strict);
            if (!chunk) return false;
            bytes.insert(bytes.end(), chunk->begin(), chunk->end());
        }
        if (FAILED(persistence->Load(CreateMemoryStream(bytes).Get()))) return false;
        section_.SetValue(id, object.Get());
        return true;
    }

    /// A blank object of the class that the bag names for the property, or else of `classId`.
    InterfacePtr<IUnknown> CreateObject(const std::string& name, CLSID classId) const {
        const auto text = ReadText(name + ClassSuffix);
        // A class in the bag takes the place of the default, and an unreadable one gives null
        // instead of falling back to it.
        if (text && FAILED(CLSIDFromString(ToWide(*text).c_str(), &classId))) return nullptr;
        return CreateStoredObject(classId, source_.trust);
    }

    void ReadDictionary(std::string_view prefix) const {
        for (const auto& entry : ParseDictionary(ReadText(FullName(prefix, DictionaryName)).value_or(""))) {
            const std::string name = FullName(prefix, entry.name);
            // A type that cannot be asked for also leads to the lines: 8200, an array of strings,
            // is refused by CanAskFor, and "Name(0)", "Name(1)" and so on are read instead.
            if (!ReadScalar(entry.id, name, entry.type)) ReadLines(entry.id, name);
        }
    }

    void ReadLines(DISPID id, const std::string& name) const {
        std::vector<Variant> lines;
        while (const auto line = ReadText(IndexedName(name, std::ssize(lines)))) lines.emplace_back(*line);
        if (!lines.empty()) section_.SetValue(id, MakeArray(VT_BSTR, std::move(lines)));
    }

    void LogFailure(const std::string& name) const {
        if (!source_.log) return;
        ExcepInfo failure;
        failure.bstrDescription = Bstr("Error reading property " + name).Detach();
        source_.log->AddError(ToWide(name).c_str(), &failure);
    }

    std::optional<std::string> ReadText(const std::string& name) const {
        const auto value = Read(name, VT_BSTR);
        // The type asked for is only a request to the bag, so the answer is checked before its
        // string is used.
        if (!value || value->vt != VT_BSTR) return std::nullopt;
        return ToAnsi(BstrView(value->bstrVal));
    }

    /// 0 when the entry is missing.
    LONG ReadNumber(const std::string& name) const { return LongOf(Read(name, VT_I4).value_or(Variant())); }

    /// VT_EMPTY asks for any type.
    std::optional<Variant> Read(const std::string& name, VARTYPE type) const {
        if (!CanAskFor(type)) return std::nullopt;
        VARIANT value{};
        // The type set here tells the bag what to convert the entry to.
        value.vt = type;
        if (FAILED(source_.bag.Read(ToWide(name).c_str(), &value, nullptr))) return std::nullopt;
        // A foreign blob is not laid out like ours.
        if (value.vt == VT_BLOB) return std::nullopt;
        return Variant::Adopt(value);
    }

    const BagSource& source_;
    PropSection& section_;
    int depth_;
};

}  // namespace

bool ReadFromBag(const BagSource& source, ITypeInfo& type, std::string_view prefix, PropSection& section) {
    return BagReader(source, section, 0).ReadSection(type, prefix);
}

}  // namespace vtl
