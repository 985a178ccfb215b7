#include <doctest.h>

#include <shlobj.h>

#include "damage.h"
#include "resources/enumerations.h"
#include "support/container/foreign_data.h"
#include "support/controls/combo_fixture.h"

namespace vtl::test {
namespace {

/// A text and a list of files, as another program drops them, each in the block of its clipboard format.
std::map<CLIPFORMAT, std::string> SoundBlocks() {
    const DROPFILES header{.pFiles = sizeof header};
    std::string files(reinterpret_cast<const char*>(&header), sizeof header);
    for (const char* path : {"C:\\one.txt", "C:\\folder\\two.txt", "D:\\three"}) files += std::string(path) + '\0';
    return {{CF_TEXT, std::string("Apple pie") + '\0'}, {CF_HDROP, files + '\0'}};
}

/// What a reader of the text's block gets: the text ends at its terminator, or with the block.
std::string TextIn(const std::string& block) { return block.substr(0, block.find('\0')); }

/// Reads what a handler of the drop would, and checks that what is said to be there is there.
void ReadDropped(const ScriptObject& data, const std::string& textBlock) {
    for (const int format : {CF_TEXT, CF_HDROP}) CHECK(data.TryCall("GetFormat", {format}).value == true);
    // An empty block cannot be locked, and has no text.
    const Outcome text = data.TryCall("GetData", {CF_TEXT});
    CHECK(SUCCEEDED(text.result) == !textBlock.empty());
    if (SUCCEEDED(text.result)) CHECK(text.value.Text() == TextIn(textBlock));
    const Outcome count = data.TryGet("Files.Count");
    if (FAILED(count.result)) {
        CHECK(IsExplained(count));
        return;
    }
    for (int file = 0; file < count.value.Int(); ++file) {
        CHECK(data.TryGet("Files(" + std::to_string(file) + ")").result == S_OK);
    }
}

TEST_CASE("damage: a damaged text or list of files dropped on a combo is taken as it stands, or refused") {
    const auto sound = SoundBlocks();
    ComboFixture manual;
    manual.Put("OLEDropMode", vnlOLEDropManual);
    bool dropped = false;
    std::map<CLIPFORMAT, std::string> blocks;
    manual.events.On("OLEDragDrop", [&](const EventCall& call) {
        dropped = true;
        ReadDropped(ScriptObject(ObjectOf(call[0])), blocks[CF_TEXT]);
    });
    ComboFixture automatic;
    automatic.Put("OLEDropMode", vnlOLEDropAutomatic);

    for (const int round : RoundsToRun(20)) {
        DamageRound damage(800, round);
        blocks = sound;
        const CLIPFORMAT damaged = damage.Pick(2) == 0 ? CF_TEXT : CF_HDROP;
        damage.Note(damaged == CF_TEXT ? " the text" : " the files");
        blocks[damaged] = damage.Damaged(blocks[damaged]);
        INFO(damage.Name());
        const auto data = MakeCom<ForeignData>(blocks);

        dropped = false;
        CHECK(DropOn(manual, *data) == S_OK);
        CHECK(dropped);
        CHECK(SUCCEEDED(DropOn(automatic, *data)) == !blocks[CF_TEXT].empty());
        automatic.Settle();
        CHECK(automatic.Get("Text").Text() == TextIn(blocks[CF_TEXT]));
        automatic.Put("Text", "");
    }
}

TEST_CASE("damage: the list takes no drop, so dropped bytes never reach it") {
    ListFixture list;
    CHECK(list.TryPut("OLEDropMode", vnlOLEDropManual).result == DISP_E_UNKNOWNNAME);
    CHECK_FALSE(DropTargetOf(list));
}

}  // namespace
}  // namespace vtl::test
