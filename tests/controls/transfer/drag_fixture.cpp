#include "drag_fixture.h"

#include <shlobj.h>

#include "framework/win32/storage_medium.h"
#include "resources/guids.h"

namespace vtl::test {
namespace {

void HoldLeftButton(bool down) {
    BYTE keys[256]{};
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

}  // namespace

HRESULT ForeignData::QueryGetData(FORMATETC* format) {
    return blocks_.contains(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT ForeignData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (failsToDeliver || QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    const std::string& bytes = blocks_[format->cfFormat];
    *medium = StorageMedium(GlobalMemory({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()})).Detach();
    return S_OK;
}

HRESULT ForeignData::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
    std::vector<FORMATETC> offered;
    for (const auto& block : blocks_) offered.push_back(GlobalFormat(block.first));
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
}

InterfacePtr<ForeignData> ForeignText(std::string text) {
    return MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_TEXT, std::move(text)}});
}

InterfacePtr<ForeignData> ForeignFiles(const std::vector<std::string>& paths) {
    const DROPFILES header{.pFiles = sizeof header};
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& path : paths) block += path + '\0';
    return MakeCom<ForeignData>(std::map<CLIPFORMAT, std::string>{{CF_HDROP, block + '\0'}});
}

InterfacePtr<IDropTarget> DropTargetOf(const HostedControl& control) {
    return InterfacePtr(static_cast<IDropTarget*>(GetPropA(control.Window(), "OleDropTargetInterface")));
}

DragFixture::DragFixture(OLEDropModeConstants dropMode)
    : source(form, server.Create(clsid::VtlCombo), {.position = {10, 10, 210, 34}, .name = "Source"}),
      target(form, server.Create(clsid::VtlCombo), {.position = {300, 10, 500, 34}, .name = "Target"}) {
    for (HostedControl* combo : {&source, &target}) {
        combo->Open();
        combo->events.OnAny([this](const EventCall& call) {
            if (!call.Name().starts_with("OLE")) return;
            log += call.Name().substr(3) + (call.Name() == "OLEDragOver" ? call[6].Text() : "") + " ";
        });
    }
    target.Put("OLEDropMode", dropMode);
    Pump();
}

POINTL DragFixture::InTarget(LONG x, LONG y) const {
    POINT point{x, y};
    ClientToScreen(target.Window(), &point);
    return {point.x, point.y};
}

HRESULT DragFixture::Drop(IDataObject& data, DWORD keys, DWORD& effect) const {
    const auto receiver = DropTargetOf(target);
    DWORD onEntry = effect;
    const HRESULT entered = receiver->DragEnter(&data, keys, InTarget(), &onEntry);
    return FAILED(entered) ? entered : receiver->Drop(&data, keys, InTarget(), &effect);
}

ScriptObject DragFixture::Received(IDataObject& data) {
    DWORD effect = DROPEFFECT_COPY;
    Require(Drop(data, 0, effect), "dropping");
    return ScriptObject(ObjectOf(target.events.Named("OLEDragDrop").back().arguments[0]));
}

ScriptObject DragFixture::Offered() {
    source.events.On("OLEStartDrag", [](const EventCall& call) { call.Set("AllowedEffects", 0); });
    source.Call("OLEDrag");
    return ScriptObject(ObjectOf(source.events.Named("OLEStartDrag").back().arguments[0]));
}

Outcome DragFixture::Drag(Ending ending) {
    SetCursorPos(InTarget().x, InTarget().y);
    Pump();
    HoldLeftButton(true);
    source.events.On("OLEGiveFeedback", [ending, feedbacks = std::make_shared<int>()](const EventCall&) {
        if (++*feedbacks != 2) return;
        if (ending == Ending::Drop) HoldLeftButton(false);
        if (ending == Ending::Escape) PostMessageA(GetCapture(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    const Outcome outcome = source.TryCall("OLEDrag");
    HoldLeftButton(false);
    return outcome;
}

}  // namespace vtl::test
