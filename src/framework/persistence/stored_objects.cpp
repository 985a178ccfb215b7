/*
 * Makes blank COM objects for the class ids that stored data names, and finds the interface
 * through which an object loads or saves itself. Font and picture classes go to the OLE functions
 * whatever the trust; any other class is created through COM in this process, unless the data is
 * untrusted. A caller that loads an object first creates it here, then asks for its stream
 * persistence.
 */
#include "framework/persistence/stored_objects.h"

namespace vtl {
namespace {

constexpr CLSID OlderFontClass{0xFB8F0823, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
constexpr CLSID OlderPictureClass{0xFB8F0824, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};

HRESULT CreateDefaultFont(void** font) {
    wchar_t face[] = L"Helv";
    FONTDESC description{sizeof description, face, FONTSIZE(12), FW_NORMAL, DEFAULT_CHARSET, FALSE, FALSE, FALSE};
    return OleCreateFontIndirect(&description, IID_IFont, font);
}

HRESULT CreateObject(REFCLSID clsid, DataTrust trust, void** object) {
    if (IsSystemFontClass(clsid)) return CreateDefaultFont(object);
    if (clsid == CLSID_StdPicture || clsid == OlderPictureClass) {
        // The picture must own what it goes on to load, or that bitmap would never be freed.
        return OleCreatePictureIndirect(nullptr, IID_IPicture, TRUE, object);
    }
    if (trust == DataTrust::Untrusted) return E_ACCESSDENIED;
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object);
}

}  // namespace

bool IsSystemFontClass(REFCLSID clsid) { return clsid == CLSID_StdFont || clsid == OlderFontClass; }

// Folds every failure into null, so a caller cannot tell a class refused for lack of trust from
// one that COM failed to create.
InterfacePtr<IUnknown> CreateStoredObject(REFCLSID clsid, DataTrust trust) {
    InterfacePtr<IUnknown> object;
    return SUCCEEDED(CreateObject(clsid, trust, object.PutVoid())) ? object : nullptr;
}

InterfacePtr<IPersistStream> StreamPersistenceOf(IUnknown* object) {
    if (auto persistence = Query<IPersistStream>(object)) return persistence;
    // IPersistStreamInit is IPersistStream with one more method at its end.
    return Query<IPersistStream>(object, IID_IPersistStreamInit);
}

}  // namespace vtl
