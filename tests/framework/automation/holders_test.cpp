/*
 * Checks what font and picture holders copy, what they keep alive, and what they hold after a
 * refusal. The font cases follow a change back to the owner's list of stored members and use
 * reference counts to show who holds whom. The picture case attaches objects of the wrong kind,
 * one of them a stub that refuses all questions.
 */
#include <doctest.h>

#include "framework/automation/picture_holder.h"
#include "framework/support/sample_objects.h"
#include "support/container/script.h"

namespace vtl::test {
namespace {

/// What a script is left with after `parent.Item.Font`: the font, but not the item.
ScriptObject FontOfPassingItem(Sample& parent) {
    const ScriptObject item(MakeCom<SampleItem>(&parent).Get());
    item.Put("Font", MakeFont().Get());
    return item.Object("Font");
}

TEST_CASE("a font holder keeps a copy, reports its changes, and does not keep its owner") {
    auto owner = MakeCom<Sample>();
    const auto original = MakeFont();
    CHECK(FAILED(FontHolder::Create(DISPID_FONT, nullptr, owner.Get(), owner->font)));
    CHECK(FontHolder::Create(DISPID_FONT, owner.Get(), owner.Get(), owner->font) == E_NOINTERFACE);
    REQUIRE(FontHolder::Create(DISPID_FONT, original.Get(), owner.Get(), owner->font) == S_OK);
    CHECK(owner->font->GetHFont() != nullptr);

    // The holder made a copy, so a change to the original must not reach the owner. The same kind
    // of change to the copy does.
    ScriptObject(original.Get()).Put("Italic", true);
    CHECK(owner->stored.empty());
    const ScriptObject copy(owner->font->GetDispatch().Get());
    copy.Put("Bold", true);
    CHECK(owner->stored.at(0) == DISPID_FONT);
    const FontDescription font = owner->font->GetFontDesc();
    CHECK(copy.Get("Name") == font.name.View());
    CHECK((font.size == 825 && font.bold && !font.italic));

    // A count of 0 shows that the holder took no reference to its owner, which would have been a
    // cycle. The copy outlives the owner, and the change after this must not call back into it.
    CHECK(owner.Detach()->Release() == 0);
    copy.Put("Bold", false);
}

TEST_CASE("a font keeps a passing object alive until its control lets go") {
    const auto control = MakeCom<Sample>();
    const ScriptObject font = FontOfPassingItem(*control);
    for (int read = 0; read < 20; ++read) FontOfPassingItem(*control);
    // One reference is the case's own, and each item that is still alive holds one more on its
    // parent. The twenty reads leave a single item behind, because each new one takes the place of
    // the one before.
    CHECK_MESSAGE(control->ReferenceCount() == 3, "only the first item and the latest are kept");

    font.Put("Bold", true);
    CHECK_FALSE(control->stored.empty());

    // After this the items kept so far are let go and a new one is not kept, so only the case's
    // own reference remains, though the first font is still in use.
    control->GetFontLinks()->Hold(false);
    FontOfPassingItem(*control);
    CHECK(control->ReferenceCount() == 1);
}

/// Stands for an object behind a proxy that answers every question with the channel's refusal.
struct RefusingObject final : IUnknown {
    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_ACCESSDENIED;
    }
    // The object lives on the stack, so the counts are fixed and a release never deletes it.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};

TEST_CASE("a picture holder takes handles and picture objects, and nothing else") {
    PictureHolder holder;
    InterfacePtr<IPictureDisp> picture;
    CHECK(holder.QueryPictureDisp(picture.Put()) == E_FAIL);
    REQUIRE(holder.CreateFromBitmap(CreateBitmap(4, 4, 1, 1, nullptr), nullptr, true) == S_OK);
    REQUIRE(holder.QueryPictureDisp(picture.Put()) == S_OK);
    CHECK(ScriptObject(picture.Get()).Get("Type") == PICTYPE_BITMAP);

    CHECK(holder.Attach(MakeFont().Get()) == E_NOINTERFACE);
    // The holder had a picture before the refused attach. It does not keep that one but ends up
    // empty.
    CHECK(holder.Get() == nullptr);
    RefusingObject refusing;
    // The object's own refusal comes through unchanged and is not turned into E_NOINTERFACE.
    CHECK(holder.Attach(&refusing) == E_ACCESSDENIED);
    CHECK(holder.Get() == nullptr);
    CHECK(holder.Attach(picture.Get()) == S_OK);
    CHECK(holder.Get() != nullptr);
}

}  // namespace
}  // namespace vtl::test
