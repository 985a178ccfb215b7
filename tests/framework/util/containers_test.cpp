#include <doctest.h>

#include <string>

#include "framework/util/byte_buffer.h"
#include "framework/util/ptr_array.h"
#include "framework/util/string_dictionary.h"
#include "framework/util/typed_data_list.h"

using namespace vtl;

TEST_CASE("a pointer array fills gaps with null and refuses bad indexes") {
    const char* const apple = "Apple";
    const char* const cherry = "Cherry";
    PtrArray<const char> array;
    array.SetAtGrow(2, apple);
    array.InsertAt(1, cherry);
    CHECK_FALSE(array.SetAtGrow(-1, apple));
    CHECK_FALSE(array.InsertAt(-1, apple));
    array.RemoveAt(-1);
    array.RemoveAt(4);
    CHECK(std::ranges::equal(array, std::vector<const char*>{nullptr, cherry, nullptr, apple}));
    CHECK(array.FindStringNoCase("APPLE") == 3);

    array.RemoveAt(1);
    CHECK(array.IndexOf(cherry) == -1);
    array.InsertAt(99, cherry);
    CHECK(array.IndexOf(cherry) == 3);
}

TEST_CASE("an owning pointer array frees an element and keeps its slot") {
    OwningPtrArray<int> array;
    for (const int value : {1, 2}) array.Append(std::make_unique<int>(value));
    array.FreeAt(0);
    array.FreeAt(-1);
    CHECK(array[0] == nullptr);
    CHECK(*array[1] == 2);
    array.FreeAll();
    CHECK(array.IsEmpty());
}

TEST_CASE("a typed data list answers its items, and nothing for a gap or an index outside it") {
    TypedDataList list;
    const std::uint8_t bytes[] = {'a', 'b', 0};
    list.Add(1, bytes);
    list.Add(7, {});
    CHECK(list.SetAt(3, 2, std::span(bytes, 2)));
    CHECK_FALSE(list.SetAt(-1, 2, bytes));
    REQUIRE(list.Count() == 4);

    std::uint32_t kind = 99;
    std::uint32_t length = 99;
    const auto read = [&](int index) { return list.GetAt(index, kind, length); };
    CHECK(std::string(reinterpret_cast<const char*>(read(0))) == "ab");
    CHECK((kind == 1 && length == 3));
    CHECK(read(1) != nullptr);
    CHECK((kind == 7 && length == 0));
    CHECK((read(3)[1] == 'b' && kind == 2 && length == 2));
    for (const int outside : {2, -1, 4}) {
        CHECK(read(outside) == nullptr);
        CHECK((kind == 0 && length == 0));
    }
    list.DeleteAll();
    CHECK(list.Count() == 0);
    CHECK(read(0) == nullptr);
}

TEST_CASE("a byte buffer opens and closes gaps") {
    ByteBuffer buffer;
    std::memcpy(buffer.Extend(4), "abef", 4);
    std::memcpy(buffer.Insert(2, 2), "cd", 2);
    std::memcpy(buffer.Insert(99, 2), "gh", 2);
    buffer.Delete(0, 1);
    buffer.Delete(6, 99);
    CHECK_THROWS_AS(buffer.Extend(SIZE_MAX), std::bad_alloc);
    CHECK(std::string(buffer.Bytes().begin(), buffer.Bytes().end()) == "bcdefg");
}

TEST_CASE("a dictionary sorts by bytes and takes permitted abbreviations") {
    StringDictionary<int> names;
    const int* font = names.Add("Font", 1);
    names.Add("\xC9tat", 2);
    const int* background = names.Add("Background", 3, 4);
    names.Add("caption", 4);
    CHECK(names.Add("Font", 5) == nullptr);

    std::string keys;
    for (std::size_t i = 0; i < names.Count(); ++i) keys += names.KeyAt(i) + std::to_string(*names.GetAt(i));
    CHECK(keys == "Background3Font1caption4\xC9tat2");
    CHECK(names.Find("Font") == font);
    CHECK(names.Find("Back") == background);
    for (const char* key : {"Bac", "Backa", "Fon", "font", "", "\xFF"}) CHECK(names.Find(key) == nullptr);
}
