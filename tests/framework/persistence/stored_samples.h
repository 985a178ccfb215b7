/*
 * Supplies the persistence tests with objects to save and the means to check them after a load. A
 * `StreamedObject` writes raw bytes, and a `StreamedObjectClass` must be alive while such an
 * object is loaded, because loading creates a new one through the registered class.
 * `MakeFilledSample` and `CheckFilled` belong together: a value changed in the first has to be
 * changed in the second.
 */
#pragma once

#include "framework/support/sample_objects.h"
#include "framework/win32/stream.h"
#include "support/container/saved_state.h"

namespace vtl::test {

/// Somebody else's object, which saves and loads a fixed number of bytes.
struct StreamedObject : ComObject<WithBases<IPersistStreamInit, IPersist>> {
    static constexpr CLSID ClassId = sample::Id(0x60);

    // The factory below leaves the filler at 0, so finding 0xAB after a load proves that the bytes
    // came from the saved data.
    explicit StreamedObject(size_t size, std::uint8_t filler = 0) : bytes(size, filler) {}

    STDMETHODIMP GetClassID(CLSID* classId) override {
        *classId = ClassId;
        return S_OK;
    }
    // The length is fixed by the constructor and not stored by the object, so the registered size
    // has to match the saved one. Too few bytes in the stream are a failure.
    STDMETHODIMP Load(IStream* stream) override { return ReadExactly(*stream, bytes) ? S_OK : E_FAIL; }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return WriteExactly(*stream, bytes) ? S_OK : E_FAIL; }
    // S_OK means changed, so the object counts as unsaved even after a save.
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override { return S_OK; }

    Bytes bytes;
};

/// Makes `StreamedObject`s of one size creatable for a scope.
class StreamedObjectClass {
public:
    explicit StreamedObjectClass(size_t size) {
        CoRegisterClassObject(StreamedObject::ClassId, MakeCom<Factory>(size).Get(), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &registration_);
    }
    ~StreamedObjectClass() { CoRevokeClassObject(registration_); }

private:
    struct Factory : ComObject<IClassFactory> {
        explicit Factory(size_t objectSize) : size(objectSize) {}
        STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
            return MakeCom<StreamedObject>(size)->QueryInterface(iid, out);
        }
        STDMETHODIMP LockServer(BOOL) override { return S_OK; }

        size_t size;
    };

    DWORD registration_ = 0;
};

// The cast is unchecked: the variant must hold a `StreamedObject`. The reference points into that
// object, so it lasts only as long as something else, usually the variant, keeps the object alive.
inline const Bytes& BytesIn(const Variant& object) {
    return static_cast<StreamedObject&>(*Query<IPersistStreamInit>(ObjectOf(object))).bytes;
}

/// A sample with a value of every kind that it saves.
inline InterfacePtr<Sample> MakeFilledSample() {
    auto sample = MakeCom<Sample>();
    const ScriptObject script(sample.Get());
    script.Put("Caption", "Fruit");
    script.Put("Lines", 3);
    // The float suffix matters, as `CheckFilled` expects VT_R4. 1.25 is exact in binary, so it can
    // be compared without a tolerance.
    script.Put("Size", 1.25f);
    script.Put("Font", static_cast<IDispatch*>(MakeFont().Get()));
    // A font reports the face and the character set that it found, so these must be installed.
    script.Put("Font.Name", "Liberation Serif");
    script.Put("Font.Charset", ANSI_CHARSET);
    script.Call("Items.Add", {"Apple"});
    script.Call("Items.Add", {"Cherry"});
    script.Put("Items(1).Width", 30);
    // The leading length counts its own four bytes: 4 + 2 = 6. `CheckFilled` does not look at this
    // value, so tests that expect it back compare it themselves.
    sample->values[sample::Block] = Variant::FromBlob({6, 0, 0, 0, 'o', 'k'});
    return sample;
}

inline void CheckFilled(Sample& sample) {
    const ScriptObject script(&sample);
    CHECK(script.Get("Caption") == "Fruit");
    CHECK(script.Get("Lines") == 3);
    CHECK(script.Get("Size") == 1.25);
    // The comparison above would hold for a double too, so the type is checked separately.
    CHECK(script.Get("Size").vt == VT_R4);
    CHECK(script.Get("Font.Name") == "Liberation Serif");
    CHECK(script.Get("Font.Size") == 8.25);
    REQUIRE(script.Get("Items.Count") == 2);
    CHECK(script.Get("Items(0).Name") == "Apple");
    CHECK(script.Get("Items(1).Width") == 30);
    // A load has to leave the object unchanged in the sense of IsDirty, so callers must not modify
    // it before this check.
    CHECK_FALSE(sample.IsDirty());
}

}  // namespace vtl::test
