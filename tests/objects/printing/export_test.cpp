#include <doctest.h>

#include <objsafe.h>

#include <fstream>
#include <sstream>

#include "objects/printing/report_interfaces.h"
#include "resources/enumerations.h"
#include "resources/guids.h"
#include "support/controls/list_fixture.h"

namespace vtl::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    REQUIRE(file);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string TempFile(const char* name) {
    const std::string path = BesideProgram(name);
    DeleteFileA(path.c_str());
    return path;
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

/// A reader of comma-separated records as the common format has them: fields in quotes, quotes inside doubled.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c != '"') {
                records.back().back() += c;
            } else if (at + 1 < text.size() && text[at + 1] == '"') {
                records.back().back() += '"';
                ++at;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++at;
            records.emplace_back(1);
        } else {
            records.back().back() += c;
        }
    }
    if (records.back() == std::vector<std::string>(1)) records.pop_back();
    return records;
}

/// The texts of the cells of every table, with tags gone and entities read.
std::vector<std::string> ReadHtmlCells(const std::string& html) {
    std::vector<std::string> cells;
    for (size_t at = html.find("<td"); at != std::string::npos; at = html.find("<td", at)) {
        const size_t start = html.find('>', at) + 1;
        const size_t end = html.find("</td>", start);
        std::string cell;
        for (size_t i = start; i < end; ++i) {
            if (html[i] == '<') {
                i = html.find('>', i);
            } else if (html[i] == '&') {
                const size_t stop = html.find(';', i);
                const std::string entity = html.substr(i + 1, stop - i - 1);
                if (entity == "amp")
                    cell += '&';
                else if (entity == "lt")
                    cell += '<';
                else if (entity == "gt")
                    cell += '>';
                else if (entity == "quot")
                    cell += '"';
                else if (entity == "#39")
                    cell += '\'';
                else
                    cell += "&" + entity + ";";
                i = stop;
            } else {
                cell += html[i];
            }
        }
        cells.push_back(cell);
        at = end;
    }
    return cells;
}

/// A list bound to rows whose texts hold what delimited and HTML files must escape.
struct AwkwardRows : ListFixture {
    AwkwardRows() {
        const auto table = std::make_shared<MemoryTable>(std::vector<TableColumn>{{L"Name"}, {L"Note"}});
        for (const auto& [name, note] : texts) table->Add({Variant(name), Variant(note)});
        Bind(table);
    }

    const std::vector<std::pair<std::wstring, std::wstring>> texts{
        {L"plain", L"a,b"}, {L"say \"hi\"", L"x < y & z"}, {L"<b>bold</b>", L"&amp;"}, {L"", L"last"}};
};

TEST_CASE("Export: rows go out in parts, and the next bookmark and the end are told") {
    ListFixture list;
    list.Bind(5);
    CHECK(list.TryCall("ExportRows", {TempFile("parts.html"), false, 2}).Error() == 6270);
    CHECK(list.TryGet("ExportEOF").Error() == 6270);

    list.Call("RowBookmark", {1});
    const Value current = list.Get("Bookmark");
    const std::string path = TempFile("parts.html");
    list.Call("ExportBegin");
    CHECK(list.TryCall("ExportBegin").Error() == 6270);
    CHECK(list.Get("ExportEOF") == false);
    list.Call("ExportRows", {path, false, 2});
    CHECK(list.Get("ExportNextBookmark") == list.Call("RowBookmark", {2}));
    CHECK(list.Get("ExportEOF") == false);
    list.Call("ExportRows", {path, true, 3});
    CHECK(list.Get("ExportEOF") == true);
    CHECK(list.TryGet("ExportNextBookmark").Error() == 6271);
    list.Call("ExportEnd");
    CHECK(list.TryCall("ExportEnd").Error() == 6270);
    CHECK(list.Get("Bookmark") == current);

    const std::string html = ReadFile(path);
    CHECK(CountOf(html, "<table") == 2);
    for (int row = 1; row <= 5; ++row) CHECK(CountOf(html, ">Row " + std::to_string(row) + "<") == 1);

    // From a bookmark, to a file that is written anew.
    list.Call("ExportBegin", {list.Call("RowBookmark", {3})});
    list.Call("ExportRows", {path, false, AllRemainingRows});
    list.Call("ExportEnd");
    const std::string tail = ReadFile(path);
    CHECK(CountOf(tail, ">Row 3<") == 0);
    CHECK(CountOf(tail, ">Row 4<") == 1);
    CHECK(CountOf(tail, ">Row 5<") == 1);

    // A bookmark of the right kind that names no row.
    CHECK(list.TryCall("ExportBegin", {"no such row"}).Error() == 6272);
    CHECK(list.TryCall("ExportRows", {path, false, 2}).Error() == 6270);
}

TEST_CASE("Export: a file that cannot be written fails, and leaves no export open") {
    ListFixture list;
    list.Bind(3);
    const std::string folder = BesideProgram("");
    CHECK(list.TryCall("ExportToFile", {folder, false}).Error() == 6277);
    CHECK(list.TryCall("ExportToDelimitedFile", {folder}).Error() == 6277);
    const std::string path = TempFile("whole.html");
    list.Call("ExportToFile", {path, false});
    CHECK(CountOf(ReadFile(path), ">Row 3<") == 1);

    ListFixture unbound;
    CHECK(unbound.TryCall("ExportToFile", {path, false}).Error() == 6149);
    CHECK(unbound.TryCall("ExportBegin").Error() == 6149);
}

TEST_CASE("Export: a delimited file is exact, and texts come back intact through a reader") {
    AwkwardRows list;
    const std::string path = TempFile("rows.csv");
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, ",", "\"", "\"", true});
    CHECK(ReadFile(path) ==
          "\"Name\",\"Note\"\r\n"
          "\"plain\",\"a,b\"\r\n"
          "\"say \"\"hi\"\"\",\"x < y & z\"\r\n"
          "\"<b>bold</b>\",\"&amp;\"\r\n"
          "\"\",\"last\"\r\n");

    const auto records = ReadCsv(ReadFile(path));
    REQUIRE(records.size() == list.texts.size() + 1);
    CHECK(records[0] == std::vector<std::string>{"Name", "Note"});
    for (size_t row = 0; row < list.texts.size(); ++row) {
        CHECK(records[row + 1][0] == Value(Variant(list.texts[row].first)).Text());
        CHECK(records[row + 1][1] == Value(Variant(list.texts[row].second)).Text());
    }

    // No delimiter given: a comma. No prefix and no suffix: the texts as they are.
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, "", "", "", false});
    CHECK(ReadFile(path).starts_with("plain,a,b\r\nsay \"hi\",x < y & z\r\n"));
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, "\t"});
    CHECK(ReadFile(path).starts_with("plain\ta,b\r\n"));

    const std::string html = TempFile("rows.html");
    list.Call("ExportToFile", {html, false});
    std::vector<std::string> expected;
    for (const auto& [name, note] : list.texts) {
        expected.push_back(Value(Variant(name)).Text());
        expected.push_back(Value(Variant(note)).Text());
    }
    const auto cells = ReadHtmlCells(ReadFile(html));
    CHECK(cells == expected);

    list.Call("ExportToFile", {html, false, vnlAllRows, R"(80%" onclick="run)"});
    CHECK(ReadFile(html).starts_with(R"(<table border="1" cellspacing="0" width="80%&quot; onclick=&quot;run">)"));
}

TEST_CASE("Export: the selector chooses all rows, the selected ones or the current one") {
    ListFixture list;
    list.Bind(6);
    list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {1})});
    list.Call("SelBookmarks.Add", {list.Call("RowBookmark", {4})});
    list.Put("Bookmark", list.Call("RowBookmark", {3}));
    const std::string path = TempFile("chosen.csv");
    const auto exported = [&](int selector) {
        list.Call("ExportToDelimitedFile", {path, selector, ";"});
        return ReadFile(path);
    };
    CHECK(CountOf(exported(vnlAllRows), "\r\n") == 6);
    CHECK(exported(vnlSelectedRows) == "2;Row 2;1;Note 2\r\n5;Row 5;2.5;\r\n");
    CHECK(exported(vnlCurrentRow) == "4;Row 4;2;Note 4\r\n");
    CHECK(CountOf(exported(vnlAllRows), "\r\n") == 6);
}

TEST_CASE("Export: each row's pending edit and formatted text stay its own, wherever the list has scrolled") {
    ListFixture list;
    list.Bind(40);
    list.Call("Scroll", {0, 20});
    REQUIRE(list.Call("RowBookmark", {0}) == 21);
    list.Click(list.Cell(3));
    const Value edited = list.Get("Bookmark");
    REQUIRE(edited == 24);
    list.Put("Columns(1).Value", "Edited");
    REQUIRE(list.CellText(3, 1) == "Edited");
    const MemoryTable& table = list.source->Member()->rowset->Table();
    list.Put("Columns(3).NumberFormat", "FormatText Event");
    list.events.On("FormatText", [](const EventCall& call) { call.Set("Value", "at " + call[2].Text()); });

    const std::string path = TempFile("edited.csv");
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, ";"});
    std::string expected;
    for (int row = 1; row <= 40; ++row) {
        const std::string id = std::to_string(row);
        // A pending value is the list's; any other comes from the rows.
        const std::string name = edited == row ? "Edited" : Value(table.Get(row, 1)).Text();
        const std::string price = Value(Variant(row / 2.0)).Text();
        expected += id + ";" + name + ";" + price + ";at " + id + "\r\n";
    }
    CHECK(ReadFile(path) == expected);
    CHECK(list.Get("Bookmark") == edited);
    CHECK(list.Get("Columns(1).Value") == "Edited");
}

TEST_CASE("Export: a list filled from code goes out through the data server, and a handler cannot start another") {
    ListFixture list{{"Apple;10", "Cherry;30"}};
    const std::string path = TempFile("items.csv");
    list.Put("Columns(1).NumberFormat", "FormatText Event");
    std::vector<long> nested;
    list.events.On("FormatText", [&](const EventCall& call) {
        nested.push_back(list.TryCall("ExportToDelimitedFile", {TempFile("nested.csv")}).Error());
        call.Set("Value", "#" + call[1].Text());
    });
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, ";"});
    CHECK(ReadFile(path) == "Apple;#10\r\nCherry;#30\r\n");
    CHECK(nested == std::vector<long>{6267, 6267});
    CHECK(GetFileAttributesA(BesideProgram("nested.csv").c_str()) == INVALID_FILE_ATTRIBUTES);
}

TEST_CASE("Export: a list that scripts may not trust writes no file") {
    ListFixture list;
    list.Bind(3);
    const auto safety = Query<IObjectSafety>(list.Unknown(), IID_IObjectSafety);
    REQUIRE(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER) == S_OK);
    const std::string path = TempFile("unsafe.csv");
    CHECK(list.TryCall("ExportToDelimitedFile", {path}).Error() != 0);
    CHECK(list.TryCall("ExportToFile", {path, false}).Error() != 0);
    list.Call("ExportBegin");
    CHECK(list.TryCall("ExportRows", {path, false, 2}).Error() != 0);
    list.Call("ExportEnd");
    CHECK(GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES);
}

TEST_CASE("Export: a list without rows exports its headings, and succeeds") {
    ListFixture list;
    list.Bind(0);
    const std::string path = TempFile("empty.csv");
    list.Call("ExportToDelimitedFile", {path, vnlAllRows, ",", "", "", true});
    CHECK(ReadFile(path) == "Id,Name,Price,Note\r\n");
    list.Call("ExportToFile", {TempFile("empty.html"), false});
    list.Call("ExportBegin");
    CHECK(list.Get("ExportEOF") == true);
    list.Call("ExportEnd");
}

TEST_CASE("Printing: without a printer, the settings still work and printing fails cleanly") {
    ListFixture list;
    list.Bind(3);
    const ScriptObject info = list.Object("PrintInfos(0)");
    CHECK(info.Get("UnitsPerInch") == 1440);
    info.Put("SettingsOrientation", 2);
    info.Put("SettingsMarginLeft", 720);
    info.Put("SettingsDeviceName", "Nowhere");
    CHECK(list.Get("PrintInfos(0).SettingsOrientation") == 2);
    CHECK(list.Get("PrintInfos(0).SettingsMarginLeft") == 720);
    CHECK(list.Get("PrintInfos(0).SettingsDeviceName") == "Nowhere");
    CHECK(info.TryCall("PrintData").Error() == 6269);

    // Damaged settings are refused, or read as values that the settings can hold; cut ones are refused.
    const Value stored = info.Get("Settings");
    const auto bytes = ElementsOf<std::uint8_t>(stored.parray);
    const std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
    for (size_t at = 0; at < whole.size(); ++at) {
        CAPTURE(at);
        std::vector<std::uint8_t> damaged = whole;
        damaged[at] ^= 0xA5;
        info.Put("Settings", Variant(SafeArray::FromBytes(damaged), VT_UI1));
        const Outcome orientation = info.TryGet("SettingsOrientation");
        CHECK((orientation.Error() == 6268 || orientation.value == 1 || orientation.value == 2));
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + at);
        info.Put("Settings", Variant(SafeArray::FromBytes(cut), VT_UI1));
        if (at > 0) CHECK(info.TryGet("SettingsMarginLeft").Error() == 6268);
    }
    info.Put("Settings", Variant(SafeArray::FromBytes(whole), VT_UI1));
    CHECK(info.Get("SettingsMarginLeft") == 720);
    CHECK(info.TryPut("SettingsOrientation", 7).Error() != 0);
    CHECK(info.Get("SettingsOrientation") == 2);
    info.Put("Settings", "");
    CHECK(info.Get("SettingsDeviceName") == "");
}

/// A copy of the server in a folder of its own, where the print library may or may not lie.
struct LonelyServer {
    LonelyServer() {
        CreateDirectoryA(BesideProgram(Folder).c_str(), nullptr);
        DeleteFileA(BesideProgram(Library).c_str());
        REQUIRE(GetFileAttributesA(BesideProgram(Library).c_str()) == INVALID_FILE_ATTRIBUTES);
        REQUIRE(CopyFileA(BesideProgram("vtll7.dll").c_str(), BesideProgram(Server).c_str(), FALSE));
    }

    static constexpr char Folder[] = "lonely";
    static constexpr char Server[] = "lonely\\vtll7.dll";
    static constexpr char Library[] = "lonely\\ruzazo7.dll";
};

TEST_CASE("Printing: without the print library every print member fails, and works once it is there") {
    const LonelyServer lonely;
    Form form;
    const ServerLibrary server(LonelyServer::Server);
    HostedControl list(form, server.Create(clsid::VtlList));
    list.Open();
    // The one beside the program, on the search path and perhaps loaded already, must not be taken.
    const std::string path = TempFile("never.html");
    CHECK(list.TryCall("ExportToFile", {path, false}).Error() == 6264);
    CHECK(list.TryCall("ExportToFile", {path, false}).description ==
          "Could not load vtlgpp.dll (file not found or wrong version)");
    CHECK(list.TryCall("ExportRows", {path, false, 2}).Error() == 6270);
    CHECK(list.TryCall("PrintInfos(0).PrintData").Error() == 6264);
    CHECK(list.TryCall("PrintInfos(0).PrintPreview").Error() == 6264);
    CHECK(list.TryGet("PrintInfos(0).UnitsPerInch").Error() == 6264);
    CHECK(GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES);

    // One of another version is asked for its version, and let go.
    REQUIRE(
        CopyFileA(BesideProgram("outdated_ruzazo7.dll").c_str(), BesideProgram(LonelyServer::Library).c_str(), FALSE));
    CHECK(list.TryGet("PrintInfos(0).UnitsPerInch").Error() == 6264);
    CHECK(list.TryCall("ExportBegin").Error() == 6264);
    CHECK(GetModuleHandleA(BesideProgram(LonelyServer::Library).c_str()) == nullptr);
    REQUIRE(DeleteFileA(BesideProgram(LonelyServer::Library).c_str()));

    REQUIRE(CopyFileA(BesideProgram("ruzazo7.dll").c_str(), BesideProgram(LonelyServer::Library).c_str(), FALSE));
    CHECK(list.Get("PrintInfos(0).UnitsPerInch") == 1440);
    CHECK(list.TryCall("ExportBegin").Error() == 6149);
}

}  // namespace
}  // namespace vtl::test
