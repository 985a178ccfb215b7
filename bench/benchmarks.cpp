#include "benchmarks.h"

#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/persistence/prop_set.h"
#include "framework/win32/scope_exit.h"
#include "framework/win32/stream.h"

#include "framework/util/byte_writer.h"
#include "framework/win32/text.h"
#include "resources/dispids.h"
#include "resources/enumerations.h"
#include "subjects.h"
#include "support/container/foreign_data.h"
#include "support/container/server_library.h"
#include "support/desktop/input.h"

namespace vtl::bench {
namespace {

using test::Form;

constexpr int Million = 1'000'000;
constexpr int ManyItems = 100'000;
constexpr int FewRows = 1'000;
constexpr double MicrosecondsPerMillisecond = 1000;
constexpr double BytesPerKilobyte = 1024;

void Expect(bool holds, const char* what) {
    if (!holds) throw std::runtime_error(std::string("the work was not done: ") + what);
}

Trial Repainting(HWND window) {
    return [window] {
        return Milliseconds(
            20, [&] { RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); });
    };
}

Figures Repaint(Form& form) {
    OurControl ours(form);
    ours.Bind(MakeTable(ManyItems));
    const ListView view(form, TableColumns, ManyItems);
    const Figures figures = Alternate(11, Repainting(ours.Window()), Repainting(view.Window()));
    Expect(ShowsText(ours.Window()) && ShowsText(view.Window()), "painting");
    return figures;
}

Figures ScrollLine(Form& form) {
    constexpr int Rounds = 11;
    constexpr int Lines = 50;
    OurControl ours(form);
    ours.Bind(MakeTable(ManyItems));
    const ListView view(form, TableColumns, ManyItems);
    const auto scrolling = [](HWND window, std::function<void()> scroll) -> Trial {
        return [=] { return Milliseconds(Lines, [&] { scroll(), Settle(window); }); };
    };
    const Figures figures =
        Alternate(Rounds,
                  scrolling(ours.Window(),
                            [&] {
                                ours.Call("Scroll", {0, 1});
                            }),
                  scrolling(view.Window(), [&] { SendMessageA(view.Window(), WM_VSCROLL, SB_LINEDOWN, 0); }));
    Expect(ours.Get("FirstRow") == 1 + (Rounds + 1) * Lines, "scrolling");
    Expect(SendMessageA(view.Window(), LVM_GETTOPINDEX, 0, 0) == (Rounds + 1) * Lines, "scrolling");
    Expect(ShowsText(ours.Window()) && ShowsText(view.Window()), "painting");
    return figures;
}

void PageDown(const OurControl& list) {
    test::PressKey(list.Window(), VK_NEXT);
    Settle(list.Window());
}

Figures PageAtSize(Form& form) {
    constexpr int Pages = 15;
    const auto paging = [](OurControl& list, int rows) -> Trial {
        list.Bind(MakeTable(rows));
        return [&list, start = rows / 4] {
            list.Put("Bookmark", start);
            Settle(list.Window());
            const double time = Milliseconds(Pages, [&] { PageDown(list); });
            Expect(list.Get("Bookmark").Int() > start + Pages, "paging");
            return time;
        };
    };
    OurControl large(form, UpperPlace), small(form, LowerPlace);
    return Alternate(15, paging(large, Million), paging(small, FewRows));
}

Figures AddItem(Form& form) {
    const Trial ours = [&] {
        OurControl list(form);
        const double time = Milliseconds(1, [&] { list.AddItems(ManyItems); });
        Expect(list.Get("ListCount") == ManyItems && ShowsText(list.Window()), "adding");
        return time;
    };
    const Trial reference = [&] {
        ListView view(form, ItemFields);
        const double time = Milliseconds(1, [&] { view.AddItems(ManyItems); });
        Expect(SendMessageA(view.Window(), LVM_GETITEMCOUNT, 0, 0) == ManyItems && ShowsText(view.Window()), "adding");
        return time;
    };
    return Alternate(3, ours, reference);
}

Figures FindLast(Form& form) {
    const std::string last = CellText(ManyItems, 0);
    OurControl list(form);
    list.AddItems(ManyItems);
    ListView view(form, ItemFields);
    view.AddItems(ManyItems);
    const Trial ours = [&] {
        list.Put("Text", CellText(1, 0));
        Settle(list.Window());
        const double time = Milliseconds(1, [&] { list.Put("Text", last); });
        Settle(list.Window());
        Expect(list.Get("Text") == last, "finding");
        return time;
    };
    const Trial reference = [&] {
        const LVFINDINFOA wanted{.flags = LVFI_STRING | LVFI_PARTIAL, .psz = last.c_str()};
        return Milliseconds(1, [&] {
            Expect(SendMessageA(view.Window(), LVM_FINDITEMA, -1, reinterpret_cast<LPARAM>(&wanted)) == ManyItems - 1,
                   "finding");
        });
    };
    return Alternate(9, ours, reference);
}

Figures SelectRange(Form& form) {
    const auto selecting = [](OurControl& list, int rows) -> Trial {
        constexpr POINT TopRow{40, 24};
        list.Put("MultiSelect", vnlMultiSelectExtended);
        list.Bind(MakeTable(rows + FewRows));
        return [=, &list] {
            list.Put("FirstRow", 1);
            Settle(list.Window());
            test::Click(list.Window(), TopRow);
            // Scrolled as a user would, the view leaves the clicked row current; a jump of `FirstRow` would not.
            list.Call("Scroll", {0, rows - 1});
            Settle(list.Window());
            Expect(list.Get("FirstRow") == rows, "scrolling");
            const double time =
                Milliseconds(1, [&] { test::Click(list.Window(), TopRow, {.shift = true}), Settle(list.Window()); });
            Expect(list.Get("SelBookmarks.Count") == rows, "selecting");
            return time * MicrosecondsPerMillisecond / rows;
        };
    };
    OurControl large(form, UpperPlace), small(form, LowerPlace);
    return Alternate(7, selecting(large, ManyItems), selecting(small, ManyItems / 10));
}

test::Bytes SaveWideList(Form& form, int columns) {
    constexpr int Splits = 4;
    const OurControl list(form);
    for (int column = list.Get("Columns.Count").Int(); column < columns; ++column) {
        const test::ScriptObject added = list.Object("Columns.Add", {column});
        added.Put("Visible", true);
        added.Put("Caption", CellText(column, 0));
    }
    for (int split = 1; split < Splits; ++split) list.Call("Splits.Add", {split});
    return test::SaveToBytes(list.Unknown());
}

Figures LoadColumns(Form& form) {
    const auto loading = [&](int columns) -> Trial {
        return [&form, columns, saved = SaveWideList(form, columns)] {
            test::HostedControl list(form, test::CreateObject("VantleList70.VtlList"), {.position = UpperPlace});
            list.Site();
            const double time =
                Milliseconds(1, [&] { test::Require(test::LoadFrom(list.Unknown(), saved), "loading"); });
            Expect(list.Get("Splits(3).Columns.Count") == columns, "loading");
            return time * MicrosecondsPerMillisecond / columns;
        };
    };
    return Alternate(9, loading(200), loading(20));
}

/// Times the load of a form of `pieces` pieces, net of the load of the same form without them, per piece. A trial
/// loads each in a new list, from a stream made before the timing, as a container has its stream at hand.
Trial LoadingPerPiece(Form& form, test::Bytes bare, test::Bytes full, int pieces,
                      const std::function<void(const test::HostedControl&)>& check) {
    return [&form, bare = std::move(bare), full = std::move(full), pieces, check] {
        const auto load = [&](const test::Bytes& saved, bool checked) {
            test::HostedControl list(form, test::CreateObject("VantleList70.VtlList"), {.position = UpperPlace});
            list.Site();
            const auto stream = test::MakeStream(saved);
            const double time =
                Milliseconds(1, [&] { test::Require(test::LoadFrom(list.Unknown(), *stream), "loading"); });
            if (checked) check(list);
            return time;
        };
        // Each form's time is the fastest of a few loads, since what another process takes from a load only adds to it;
        // the small form's pieces add little to the bare load, and one slowed load would move its figure much.
        constexpr int Tries = 3;
        double bareTime = load(bare, false), fullTime = load(full, true);
        for (int attempt = 1; attempt < Tries; ++attempt) {
            bareTime = std::min(bareTime, load(bare, false));
            fullTime = std::min(fullTime, load(full, false));
        }
        return (fullTime - bareTime) * MicrosecondsPerMillisecond / pieces;
    };
}

/// The font size put for a named style: the 10,000 styles of the large form run from 6 to just under 106 points.
double FontSizeOf(int index) { return 6 + index * 0.01; }

/// A saved list with named styles, each with a fore colour of its own and a font size a hundredth of a point above
/// the one before. The list keeps the sizes that the screen's fonts have, so that styles share fonts: on a screen of
/// 96 dots an inch, 104 sizes in the large form and 12 in the small one.
test::Bytes SaveStyledList(Form& form, int styles) {
    const OurControl list(form);
    for (int index = 0; index < styles; ++index) {
        const test::ScriptObject style = list.Object("Styles.Add", {"Named" + std::to_string(index)});
        style.Put("Font.Size", FontSizeOf(index));
        style.Put("ForeColor", index);
    }
    return test::SaveToBytes(list.Unknown());
}

Figures LoadStyles(Form& form) {
    constexpr int Small = 1000, Large = 10000;
    const test::Bytes bare = SaveStyledList(form, 0);
    const int builtIn = test::ScriptObject(OurControl(form).Unknown()).Get("Styles.Count").Int();
    const auto loading = [&](int styles) {
        return LoadingPerPiece(form, bare, SaveStyledList(form, styles), styles, [=](const test::HostedControl& list) {
            Expect(list.Get("Styles.Count") == builtIn + styles, "loading the styles");
            const std::string last = "Styles(\"Named" + std::to_string(styles - 1) + "\")";
            Expect(list.Get(last + ".ForeColor") == styles - 1, "loading the styles");
            // The list keeps a size that the screen's fonts have, the nearest below the one that was put.
            const double size = list.Get(last + ".Font.Size").Number();
            Expect(size <= FontSizeOf(styles - 1) && size > FontSizeOf(styles - 1) - 1, "loading the font sizes");
        });
    };
    return Alternate(15, loading(Large), loading(Small));
}

/// A style block of the oldest form: one record of 96 bytes for each style, every other one a named style with a fore
/// colour of its own and the others setting the back colour of a built-in style, of the grid, a split or a column.
std::vector<std::uint8_t> OldestStyleBlock(int records) {
    constexpr std::uint32_t RecordSize = 96;
    constexpr std::int16_t GridStyle = -1, SplitStyle = -7, ColumnStyle = -12;
    constexpr std::uint32_t ForeColorSet = 0x40, BackColorSet = 0x80;
    ByteWriter block;
    block.Write<std::uint32_t>(16 + records * RecordSize);
    block.Write<std::array<char, 6>>({'U', 'S', 't', 'y', 'l', 'e'});
    block.Write<std::uint8_t>(1);
    block.Write<std::uint8_t>(1);
    block.Write<std::uint32_t>(RecordSize);
    for (int index = 0; index < records; ++index) {
        const bool named = index % 2 == 0;
        const std::int16_t builtIn = std::array{GridStyle, SplitStyle, ColumnStyle}[index / 2 % 3];
        block.Write<std::int16_t>(named ? static_cast<std::int16_t>(1 + index / 2) : builtIn);
        block.Write<std::int16_t>(static_cast<std::int16_t>(named ? 0 : 1 + index % 4));
        block.Write<std::int16_t>(static_cast<std::int16_t>(named ? 0 : 1 + index % 2));
        block.Write<std::int16_t>(0);
        block.Write<std::uint32_t>(named ? ForeColorSet : BackColorSet);
        block.Write<std::uint32_t>(0);  // flags
        block.Write<std::int16_t>(0);   // font size
        block.Write<std::uint16_t>(0);  // alignment
        block.Write<std::uint32_t>(named ? index / 2 : 0);
        block.Write<std::uint32_t>(named ? 0 : index);
        block.WriteText("", 32);  // face
        block.Write<std::int32_t>(-1);
        block.WriteText(named ? "Named" + std::to_string(index / 2) : "", 32);
    }
    return block.Take();
}

/// The saved form of a list whose styles are in that block.
test::Bytes WithStyleBlock(const test::Bytes& saved, std::vector<std::uint8_t> block) {
    const auto set = MakeCom<PropSet>();
    test::Require(set->Load(*CreateMemoryStream(saved), DataTrust::Trusted), "reading the saved form");
    set->FindSection(ControlSectionId)->SetValue(dispid::control::StyleDefs, Variant::FromBlob(std::move(block)));
    const auto written = CreateMemoryStream();
    test::Require(set->Save(*written), "writing the form");
    return *ReadWholeStream(*written);
}

/// Net of a block of the same form with two records, so that both loads take the same road.
Figures LoadOldestStyles(Form& form) {
    constexpr int Small = 1000, Large = 10000, Least = 2;
    const test::Bytes plain = SaveStyledList(form, 0);
    const test::Bytes bare = WithStyleBlock(plain, OldestStyleBlock(Least));
    const int builtIn = test::ScriptObject(OurControl(form).Unknown()).Get("Styles.Count").Int();
    const auto loading = [&](int records) {
        return LoadingPerPiece(
            form, bare, WithStyleBlock(plain, OldestStyleBlock(records)), records - Least,
            [=](const test::HostedControl& list) {
                const int named = records / 2;
                Expect(list.Get("Styles.Count") == builtIn + named, "loading the styles");
                Expect(list.Get("Styles(\"Named" + std::to_string(named - 1) + "\").ForeColor") == named - 1,
                       "loading the styles");
            });
    };
    return Alternate(15, loading(Large), loading(Small));
}

constexpr DISPID FirstUndeclaredId = 0x10000;

std::string UndeclaredName(int index) {
    std::string digits = std::to_string(index);
    return "Undeclared" + std::string(7 - digits.size(), '0') + digits;
}

/// Our writer stores a dictionary in the order of its names, which a reader takes in at once. Other writers need not:
/// this reverses the order of every other added name in the written bytes, so that half of them come out of order.
/// The added names are all of one length and adjacent in that order, so each entry has the same size.
void UnorderNames(test::Bytes& bytes, int names) {
    const auto offsetOf = [&](int index) {
        const std::string name = UndeclaredName(index);
        const auto found = std::ranges::search(bytes, name);
        Expect(!found.empty(), "finding the added names");
        return static_cast<std::size_t>(found.begin() - bytes.begin());
    };
    const std::size_t first = offsetOf(0), stride = offsetOf(1) - first;
    const auto entry = [&](int index) { return bytes.begin() + static_cast<std::ptrdiff_t>(first + index * stride); };
    std::uint32_t firstId = 0;
    std::memcpy(&firstId, &*(entry(0) - 8), sizeof firstId);
    Expect(firstId == FirstUndeclaredId, "finding the added names");
    for (int low = 1, high = names / 2 * 2 - 1; low < high; low += 2, high -= 2) {
        std::swap_ranges(entry(low) - 8, entry(low) - 8 + static_cast<std::ptrdiff_t>(stride), entry(high) - 8);
    }
    Expect(offsetOf(names / 2 * 2 - 1) == first + stride, "reordering the added names");
}

/// The saved form of a list with so many more names in its dictionary, half of them out of order, and a tenth as many
/// more sections.
test::Bytes WithNamesAndSections(const test::Bytes& saved, int names) {
    const auto set = MakeCom<PropSet>();
    const auto stream = CreateMemoryStream(saved);
    test::Require(set->Load(*stream, DataTrust::Trusted), "reading the saved form");
    PropSection& control = *set->FindSection(ControlSectionId);
    for (int index = 0; index < names; ++index) {
        control.SetName(FirstUndeclaredId + index, UndeclaredName(index));
        if (index % 10 == 0) {
            FMTID format = ControlSectionId;
            format.Data1 = static_cast<unsigned long>(index + 1);
            set->AddSection(format).SetValue(2, index);
        }
    }
    const auto written = CreateMemoryStream();
    test::Require(set->Save(*written), "writing the form");
    test::Bytes bytes = *ReadWholeStream(*written);
    UnorderNames(bytes, names);
    return bytes;
}

Figures LoadPropset(Form& form) {
    constexpr int Small = 20'000, Large = 200'000;
    const test::Bytes bare = SaveWideList(form, 20);
    const auto loading = [&](int names) {
        return LoadingPerPiece(
            form, bare, WithNamesAndSections(bare, names), names,
            [](const test::HostedControl& list) { Expect(list.Get("Splits(3).Columns.Count") == 20, "loading"); });
    };
    return Alternate(15, loading(Large), loading(Small));
}

/// A layout file of our own, deleted with it, whose directory lists so many layouts; their streams are left out,
/// since only the directory is read. The first layout has the highest id there can be, as a damaged file may have.
class LayoutDirectoryFile {
public:
    explicit LayoutDirectoryFile(int layouts) : path_(TemporaryPath("layouts" + std::to_string(layouts))) {
        ByteWriter directory;
        for (int index = 0; index < layouts; ++index) {
            directory.Write<std::uint32_t>(index == 0 ? UINT32_MAX : index);
            directory.WriteText(LayoutName(index), 32);
        }
        InterfacePtr<IStorage> storage;
        constexpr DWORD Create = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        test::Require(StgCreateDocfile(ToWide(path_).c_str(), Create, 0, storage.Put()), "making a layout file");
        InterfacePtr<IStream> stream;
        test::Require(storage->CreateStream(L"VTLGMULT.LYT", Create, 0, 0, stream.Put()), "making a layout file");
        Expect(WriteExactly(*stream, directory.Take()), "writing a layout file");
    }
    ~LayoutDirectoryFile() { DeleteFileA(path_.c_str()); }
    LayoutDirectoryFile(const LayoutDirectoryFile&) = delete;
    LayoutDirectoryFile& operator=(const LayoutDirectoryFile&) = delete;

    const std::string& Path() const { return path_; }

    static std::string LayoutName(int index) { return "Layout" + std::to_string(index); }

    static std::string TemporaryPath(const std::string& stem) {
        char folder[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, folder);
        return folder + stem + "_" + std::to_string(GetCurrentProcessId()) + ".lyt";
    }

private:
    std::string path_;
};

/// Times what a list does with a layout file of so many layouts when it is given the file, and then adds a layout
/// to it, net of the same with a file of one layout, per layout. Each round works on a new copy of the file.
Trial LoadingLayouts(Form& form, int layouts) {
    auto full = std::make_shared<LayoutDirectoryFile>(layouts);
    auto bare = std::make_shared<LayoutDirectoryFile>(1);
    return [&form, layouts, full, bare] {
        const auto loadAndAdd = [&](const LayoutDirectoryFile& file, int count) {
            const std::string copy = LayoutDirectoryFile::TemporaryPath("copy");
            Expect(CopyFileA(file.Path().c_str(), copy.c_str(), FALSE), "copying a layout file");
            const ScopeExit remove([&] { DeleteFileA(copy.c_str()); });
            OurControl list(form);
            const double time = Milliseconds(1, [&] {
                list.Put("LayoutFileName", copy);
                list.Call("Layouts.Add", {"Added"});
            });
            Expect(list.Get("Layouts.Count") == count + 1 && list.Get("Layouts(0)") == "Added", "adding a layout");
            Expect(list.Get("Layouts(" + std::to_string(count) + ")") == LayoutDirectoryFile::LayoutName(0),
                   "reading the layouts");
            return time;
        };
        const double bareTime = loadAndAdd(*bare, 1);
        return (loadAndAdd(*full, layouts) - bareTime) * MicrosecondsPerMillisecond / layouts;
    };
}

Figures LoadLayouts(Form& form) { return Alternate(9, LoadingLayouts(form, 20'000), LoadingLayouts(form, 2'000)); }

/// Times a drop of a list of so many files from another program on a combo in the manual drop mode, and the reading
/// of the names' count from the `DataObject` that its handler is given, net of the same with one file, per name.
Trial DroppingFiles(Form& form, int files) {
    const auto listOf = [](int count) {
        std::vector<std::string> names;
        for (int index = 0; index < count; ++index)
            names.push_back("C:\\Dropped\\file" + std::to_string(index) + ".txt");
        return test::ForeignFiles(names);
    };
    return [&form, files, full = listOf(files), bare = listOf(1)] {
        const auto drop = [&](test::ForeignData& data, int count) {
            OurControl combo(form, {0, 0, 300, 24}, "VantleList70.VtlCombo");
            combo.Put("OLEDropMode", vnlOLEDropManual);
            combo.events.recording = true;
            const double time = Milliseconds(1, [&] {
                test::Require(test::DropOn(combo, data), "dropping");
                const auto drops = combo.events.Named("OLEDragDrop");
                Expect(!drops.empty(), "dropping");
                const test::ScriptObject dropped(ObjectOf(drops.back().arguments[0]));
                Expect(dropped.Get("Files.Count") == count, "reading the dropped names");
            });
            return time;
        };
        const double bareTime = drop(*bare, 1);
        return (drop(*full, files) - bareTime) * MicrosecondsPerMillisecond / files;
    };
}

Figures DropFiles(Form& form) { return Alternate(9, DroppingFiles(form, 100'000), DroppingFiles(form, 10'000)); }

Figures OpenCombo(Form& form) {
    const auto opening = [](OurControl& combo, int items) -> Trial {
        combo.AddItems(items);
        return [&combo] {
            const double time = Milliseconds(1, [&] { combo.Call("OpenCombo"), Settle(combo.Window()); });
            Expect(combo.Get("IsOpen") == true, "opening");
            combo.Call("CloseCombo");
            Settle(combo.Window());
            return time;
        };
    };
    OurControl large(form, {0, 0, 300, 24}, "VantleList70.VtlCombo"),
        small(form, {350, 0, 650, 24}, "VantleList70.VtlCombo");
    return Alternate(41, opening(large, ManyItems), opening(small, 100));
}

/// Times `work` with a new list of our own, per piece of the work, then checks what it left. A list that is to show
/// text before the work adds any has its first columns captioned first; `mode` is its data mode before the work.
template <class Work, class Check>
Trial WithNewList(Form& form, int pieces, Work work, Check check, bool captioned = false,
                  DataModeConstants mode = vnlBound) {
    return [&form, pieces, work, check, captioned, mode] {
        OurControl list(form);
        if (mode != vnlBound) list.Put("DataMode", mode);
        for (int column = 0, count = captioned ? list.Get("Columns.Count").Int() : 0; column < count; ++column)
            list.Object("Columns", {column}).Put("Caption", "Field" + std::to_string(column));
        Settle(list.Window());
        const double time = Milliseconds(1, [&] { work(list, pieces), Settle(list.Window()); });
        check(list, pieces);
        return time * MicrosecondsPerMillisecond / pieces;
    };
}

Figures WideItem(Form& form) {
    const auto adding = [](OurControl& list, int fields) {
        std::string item;
        for (int field = 0; field < fields; ++field) item += (field ? ";" : "") + CellText(1, field % 26);
        list.Put("DataMode", vnlAddItem);
        list.Call("AddItem", {item});
    };
    const auto check = [](OurControl& list, int fields) {
        Expect(list.Get("ListCount") == 1 && list.Get("Columns.Count") == fields, "adding");
        const test::Value first = list.Get("RowBookmark", {0});
        Expect(list.Object("Columns", {fields - 1}).Call("CellText", {first}) == CellText(1, (fields - 1) % 26),
               "adding");
        // The one row lies above where the other benchmarks look for text.
        constexpr int TwipsPerPixel = 15;
        Expect(ShowsText(list.Window(), static_cast<int>(list.Get("RowTop", {0}).Number()) / TwipsPerPixel),
               "painting");
    };
    return Alternate(5, WithNewList(form, 4000, adding, check), WithNewList(form, 400, adding, check));
}

void AddShownColumns(const OurControl& list, int count) {
    for (int column = list.Get("Columns.Count").Int(), last = column + count; column < last; ++column)
        list.Object("Columns.Add", {column}).Put("Visible", true);
}

void CheckShownColumns(const OurControl& list, int added) {
    constexpr int Initial = 2;
    const int count = list.Get("Columns.Count").Int();
    Expect(count == Initial + added && list.Object("Columns", {count - 1}).Get("Visible") == true, "adding columns");
    Expect(ShowsText(list.Window(), 0), "painting");
}

Figures AddColumns(Form& form) {
    return Alternate(5, WithNewList(form, 1000, AddShownColumns, CheckShownColumns, true),
                     WithNewList(form, 100, AddShownColumns, CheckShownColumns, true));
}

/// The unbound mode reads its rows with every column, and the rows are read again after the columns change.
Figures AddColumnsUnbound(Form& form) {
    constexpr int Columns = 1000;
    const auto inMode = [&form](DataModeConstants mode) {
        return WithNewList(form, Columns, AddShownColumns, CheckShownColumns, true, mode);
    };
    return Alternate(5, inMode(vnlUnbound), inMode(vnlAddItem));
}

Figures AddColumnsPeer(Form& form) {
    constexpr int Columns = 200;
    const Trial reference = [&] {
        ListView view(form, 0);
        const double time = Milliseconds(1, [&] { view.AddColumns(Columns); });
        const HWND header = reinterpret_cast<HWND>(SendMessageA(view.Window(), LVM_GETHEADER, 0, 0));
        Expect(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) == Columns, "adding columns");
        Expect(ShowsText(view.Window(), 0), "painting");
        return time * MicrosecondsPerMillisecond / Columns;
    };
    return Alternate(7, WithNewList(form, Columns, AddShownColumns, CheckShownColumns, true), reference);
}

Figures AddSplits(Form& form) {
    const auto adding = [](const OurControl& list, int splits) {
        for (int split = 0; split < splits; ++split) list.Call("Splits.Add", {0});
    };
    const auto check = [](const OurControl& list, int splits) {
        Expect(list.Get("Splits.Count") == 1 + splits, "adding splits");
        Expect(ShowsText(list.Window(), 0), "painting");
    };
    return Alternate(5, WithNewList(form, 50, adding, check, true), WithNewList(form, 5, adding, check, true));
}

Figures RepaintFloor(Form& form) {
    OurControl ours(form);
    ours.Bind(MakeTable(ManyItems));
    const FloorPainter floor(form, ours);
    const Figures figures = Alternate(11, Repainting(ours.Window()), Repainting(floor.Window()));
    Expect(ShowsText(ours.Window()) && ShowsText(floor.Window()), "painting");
    return figures;
}

/// What `work` leaves in use while the object that it makes is alive.
template <class Work>
double KilobytesHeldBy(Work work) {
    const size_t before = HeapInUse();
    const auto held = work();
    return (static_cast<double>(HeapInUse()) - before) / BytesPerKilobyte;
}

Figures MemoryBound(Form& form) {
    const auto afterPaging = [&](int rows) {
        const auto table = MakeTable(rows);
        return KilobytesHeldBy([&] {
            auto list = std::make_unique<OurControl>(form);
            list->Bind(table);
            list->Put("Bookmark", 1);
            for (int pages = 0; list->Get("Bookmark") != rows; ++pages) {
                Expect(pages < rows, "paging");
                PageDown(*list);
                list->properties->requested.clear();
                list->properties->changed.clear();
            }
            return list;
        });
    };
    afterPaging(FewRows);
    return {afterPaging(Million), afterPaging(FewRows)};
}

Figures MemoryItems(Form& form) {
    const double ours = KilobytesHeldBy([&] {
        auto list = std::make_unique<OurControl>(form);
        list->AddItems(ManyItems);
        return list;
    });
    const double reference = KilobytesHeldBy([] {
        std::vector<Variant> cells(ManyItems * ItemFields);
        for (size_t index = 0; index < cells.size(); ++index)
            cells[index] = CellText(index / ItemFields, index % ItemFields);
        return cells;
    });
    return {ours, reference};
}

constexpr Benchmark All[] = {
    {"repaint", "ms", 0.8, Repaint},
    {"scroll_line", "ms", 0.8, ScrollLine},
    {"page_at_size", "ms", 1.15, PageAtSize},
    {"add_item", "ms", 3, AddItem},
    {"find_last", "ms", 1, FindLast},
    {"select_range", "us/row", 1.5, SelectRange},
    {"load_columns", "us/column", 2, LoadColumns},
    {"load_styles", "us/style", 1.5, LoadStyles, 1.1},
    {"load_oldest_styles", "us/style", 1.5, LoadOldestStyles, 1.1},
    {"load_propset", "us/name", 1.5, LoadPropset, 1.1},
    {"load_layouts", "us/layout", 1.5, LoadLayouts, 1.1},
    {"drop_files", "us/name", 1.5, DropFiles, 1.1},
    {"open_combo", "ms", 1.2, OpenCombo},
    {"memory_bound", "KB", 1.2, MemoryBound},
    {"memory_items", "KB", 1.5, MemoryItems},
    {"wide_item", "us/field", 1.3, WideItem, 1.1},
    {"add_columns", "us/column", 1.3, AddColumns, 1.1},
    {"add_columns_peer", "us/column", 3, AddColumnsPeer, 1},
    {"add_columns_unbound", "us/column", 1.5, AddColumnsUnbound, 1.1},
    {"add_splits", "us/split", 1.3, AddSplits, 1.1},
    {"repaint_floor", "ms", 1.5, RepaintFloor, 1.2},
};

}  // namespace

std::span<const Benchmark> Benchmarks() { return All; }

}  // namespace vtl::bench
