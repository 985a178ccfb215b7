/*
 * Writes the values of one section into a property bag as named entries. WriteSection goes through
 * the values in their stored order, finds a full name for each and passes it to WriteValue, which
 * sends arrays, objects and plain values down separate paths. An object of our own saves itself
 * into the same bag under that name as its prefix; a font becomes one formatted entry, and another
 * object a class entry followed by numbered lines of text. The names of undeclared properties go
 * last, once the values are in.
 */
#include "framework/persistence/bag_writer.h"

#include "framework/automation/auto_object.h"
#include "framework/automation/member_table.h"
#include "framework/persistence/bag_format.h"
#include "framework/persistence/prop_section.h"
#include "framework/persistence/stored_objects.h"
#include "framework/persistence/stream_format.h"
#include "framework/persistence/value_arrays.h"
#include "framework/util/base64.h"
#include "framework/win32/com_text.h"
#include "framework/win32/stream.h"
#include "framework/win32/text.h"

namespace vtl {
namespace {

using namespace bag_format;

// One getter that fails gives nullopt, so that WriteFont fails instead of storing a font with
// made-up fields.
std::optional<FontFields> FieldsOf(IFont& font) {
    FontFields fields;
    Bstr name;
    SHORT charset = 0;
    SHORT weight = 0;
    if (FAILED(font.get_Name(name.Put())) || FAILED(font.get_Size(&fields.size)) ||
        FAILED(font.get_Charset(&charset)) || FAILED(font.get_Weight(&weight)) ||
        FAILED(font.get_Underline(&fields.underline)) || FAILED(font.get_Italic(&fields.italic)) ||
        FAILED(font.get_Strikethrough(&fields.strikethrough))) {
        return std::nullopt;
    }
    fields.name = name.Ansi();
    fields.charset = charset;
    fields.weight = weight;
    return fields;
}

/// The names that a reader would not find through the type library. Blobs are among them, since a bag holds them as
/// numbered lines of text.
std::vector<DictionaryEntry> UndeclaredNames(const PropSection& section, AutoObject& object) {
    std::vector<DictionaryEntry> entries;
    const auto& names = section.Names();
    for (size_t index = 0; index < names.Count(); ++index) {
        const DISPID id = *names.GetAt(index);
        const MemberEntry* member = object.FindMember(id);
        // An id can have several names. Only the one that matches the declared name is skipped, so
        // a second name for a declared id is still listed.
        if (member && member->name == names.KeyAt(index) && member->result.vt != VT_BLOB) continue;
        const Variant* value = section.FindValue(id);
        // A name whose id has no value is listed too, with the type VT_EMPTY.
        entries.push_back({names.KeyAt(index), id, value ? value->vt : VARTYPE{VT_EMPTY}});
    }
    return entries;
}

class BagWriter {
public:
    explicit BagWriter(IPropertyBag& bag) : bag_(bag) {}

    bool WriteSection(const PropSection& section, AutoObject& object, std::string_view prefix) const {
        for (const auto& [id, value] : section.Values()) {
            if (id == DictionaryId) continue;
            const MemberEntry* member = object.FindMember(id);
            std::string_view name = section.FindName(id);
            // The section's own name comes first, and the declared one only fills in for it. A
            // value with neither ends the save, because a bag finds its entries by name alone.
            if (name.empty() && member) name = member->name;
            const bool variantTyped = member && member->result.vt == VT_VARIANT;
            if (name.empty() || !WriteValue(FullName(prefix, name), value, variantTyped)) return false;
        }
        // A bag that refuses the names of the undeclared properties still holds every declared one: the save goes on.
        if (const std::string dictionary = FormatDictionary(UndeclaredNames(section, object)); !dictionary.empty())
            static_cast<void>(Write(FullName(prefix, DictionaryName), dictionary));
        return true;
    }

private:
    /// A value of a type that a bag has no form for is left out.
    bool WriteValue(const std::string& name, const Variant& value, bool variantTyped) const {
        if (value.vt & VT_ARRAY) return WriteArray(name, value);
        const bool plain = value.vt == VT_BSTR || stream_format::PlainDataSize(value.vt) > 0;
        if (!plain && !ObjectOf(value)) return true;
        const bool written = plain ? Write(name, value) : WriteMarkedObject(name, ObjectOf(value));
        // A property declared as VARIANT does not tell a reader which type to ask for, so the type
        // goes into an entry beside the value. A VT_I4 value under "Size" gets a second entry,
        // "Size" plus the suffix, that holds 3.
        return written && (!variantTyped || Write(name + TypeSuffix, LONG{value.vt}));
    }

    bool WriteArray(const std::string& name, const Variant& array) const {
        // An array that does not hold objects, or has more than one dimension, fails the save
        // instead of being left out.
        if (!HoldsObjects(array) || SafeArrayGetDim(array.parray) != 1) return false;
        const auto objects = ElementsOf<IUnknown*>(array.parray);
        // Items are numbered from the array's own lower bound: with a bound of 1, three objects
        // get the indices 1, 2 and 3, and the count is 3. The wide type lets the index step past
        // the largest LONG without overflow.
        long long index = array.parray->rgsabound[0].lLbound;
        for (IUnknown* object : objects) {
            // A null element writes nothing but still uses up its index, and the count below
            // includes it.
            if (!WriteObject(IndexedName(name, index++), object)) return false;
        }
        // An empty array leaves no entry at all, not even a count of 0.
        return objects.empty() || Write(name + CountSuffix, static_cast<LONG>(objects.size()));
    }

    /// An empty text under its own name tells a reader that one of our objects was saved.
    bool WriteMarkedObject(const std::string& name, IUnknown* object) const {
        return WriteObject(name, object) && (!AutoObject::From(object) || Write(name, Bstr()));
    }

    // The order of the tests matters: our own objects go first and need no stream. Anything else
    // must offer stream persistence, even a font, or the save fails. A circle of our own objects
    // ends here as well, since the nested save reports a failure when it comes back to an object
    // that is still being saved.
    bool WriteObject(const std::string& name, IUnknown* object) const {
        if (!object) return true;
        if (const auto own = AutoObject::From(object)) return SUCCEEDED(own->SaveToPropertyBag(bag_, name));
        const auto persistence = StreamPersistenceOf(object);
        if (!persistence) return false;
        const auto font = Query<IFont>(object);
        return font ? WriteFont(name, *font, *persistence) : WriteStreamedObject(name, *persistence);
    }

    bool WriteFont(const std::string& name, IFont& font, IPersist& persistence) const {
        CLSID classId{};
        // The class is stored only when it is known and is not the system's font class. A font
        // that cannot tell its class is written like a system font.
        const bool unusual = SUCCEEDED(persistence.GetClassID(&classId)) && !IsSystemFontClass(classId);
        if (unusual && !WriteClass(name, classId)) return false;
        const auto fields = FieldsOf(font);
        return fields && Write(name, FormatFont(*fields));
    }

    bool WriteStreamedObject(const std::string& name, IPersistStream& object) const {
        CLSID classId{};
        if (FAILED(object.GetClassID(&classId)) || !WriteClass(name, classId)) return false;
        const auto stream = CreateMemoryStream();
        // FALSE keeps the object's own dirty flag as it is, since this is a copy on its way to a
        // bag and the save can still fail.
        const auto bytes = SUCCEEDED(object.Save(stream.Get(), FALSE)) ? ReadWholeStream(*stream) : std::nullopt;
        if (!bytes) return false;

        std::span rest(*bytes);
        // Each line is encoded by itself, and only the last may be shorter. Two full lines and one
        // byte more give the indices 0, 1 and 2, the last with a single byte. An object that saved
        // no bytes has just its class entry.
        for (int index = 0; !rest.empty(); ++index) {
            const auto chunk = rest.first(std::min(rest.size(), Base64BytesPerLine));
            if (!Write(IndexedName(name, index), Base64Encode(chunk))) return false;
            rest = rest.subspan(chunk.size());
        }
        return true;
    }

    bool WriteClass(const std::string& name, REFCLSID classId) const {
        return Write(name + ClassSuffix, GuidToString(classId).View());
    }

    bool Write(const std::string& name, const Variant& value) const {
        // IPropertyBag::Write wants a VARIANT that is not const. This plain copy owns nothing and
        // must not be cleared, as its text or object still belongs to `value`.
        VARIANT borrowed = value;
        return SUCCEEDED(bag_.Write(ToWide(name).c_str(), &borrowed));
    }

    // Borrowed from the caller of WriteToBag; the writer lives no longer than that call.
    IPropertyBag& bag_;
};

}  // namespace

bool WriteToBag(IPropertyBag& bag, const PropSection& section, AutoObject& object, std::string_view prefix) {
    return BagWriter(bag).WriteSection(section, object, prefix);
}

}  // namespace vtl
