#include "objects/drag_drop/data_object_files.h"

#include <shellapi.h>

#include "controls/server/control_class_info.h"
#include "framework/automation/collection.h"
#include "framework/automation/dual_part.h"
#include "resources/dual_interfaces.h"
#include "resources/errors.h"

namespace vtl {
namespace {

ClassInfo& DataObjectFilesClassInfo() {
    static ClassInfo classInfo({
        .library = ServerTypeLibrary(),
        .userTypeName = "Quentara Vantle Files Collection",
        .shortTypeName = "Files",
        .className = "VantleListFiles",
        .defaultInterface = iid::DataObjectFiles,
    });
    return classInfo;
}

std::vector<RcString> ReadFileNames(HDROP drop) {
    constexpr UINT AskForCount = 0xFFFFFFFF;
    std::vector<RcString> names(DragQueryFileA(drop, AskForCount, nullptr, 0));
    for (UINT index = 0; index < names.size(); ++index) {
        // The length of a wide name is in characters, each of which may take two bytes.
        std::string name(2 * DragQueryFileA(drop, index, nullptr, 0) + 1, '\0');
        DragQueryFileA(drop, index, name.data(), static_cast<UINT>(name.size()));
        names[index] = name;
    }
    return names;
}

class DataObjectFilesCollection final : public Collection {
public:
    DataObjectFilesCollection(AutoObject& parent, std::vector<RcString> names)
        : Collection(DataObjectFilesClassInfo(), &parent), names_(std::move(names)) {}

    LONG GetCount() override { return static_cast<LONG>(names_.size()); }

    HRESULT GetCurrentItem(Variant& item) override {
        VTL_RETURN_IF_FAILED(CheckCurrent());
        item = names_[CurrentIndex()].View();
        return S_OK;
    }

    HRESULT Add(const Arguments& arguments, Variant&) override {
        if (arguments[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
        names_.push_back(arguments.Text(0));
        return S_OK;
    }

    HRESULT RemoveCurrent() override {
        VTL_RETURN_IF_FAILED(CheckCurrent());
        names_.erase(names_.begin() + CurrentIndex());
        return S_OK;
    }

    HRESULT Clear() override {
        names_.clear();
        return S_OK;
    }

private:
    class DataObjectFilesDual final : public DualPart<DataObjectFiles, DataObjectFilesCollection> {
    public:
        using DualPart::DualPart;

        STDMETHODIMP get_Count(long* out) override { return Get(collection_dispid::Count, out); }
        STDMETHODIMP get_NewEnum(IUnknown** out) override { return Get(DISPID_NEWENUM, out); }
        STDMETHODIMP get_Item(long index, BSTR* out) override {
            return Answer(
                out, [&](Variant& name) { return owner_.GetIndexedProperty(DISPID_VALUE, Arguments(index), name); });
        }
        STDMETHODIMP Add(BSTR name) override {
            return Guard([&] { return Call(DISPID_ADDITEM, BstrView(name)); });
        }
        STDMETHODIMP Remove(VARIANT index) override {
            return Guard([&] {
                Variant value;
                VTL_RETURN_IF_FAILED(CoerceVariant(value, index, VT_VARIANT));
                return Call(DISPID_REMOVEITEM, value);
            });
        }
        STDMETHODIMP Clear() override { return owner_.Clear(); }

    private:
        template <class Result>
        HRESULT Get(DISPID property, Result* out) const {
            return Answer(out, [&](Variant& value) { return owner_.GetProperty(property, value); });
        }
        HRESULT Call(DISPID method, const Variant& argument) const {
            Variant ignored;
            return owner_.InvokeMethod(method, Arguments(argument), ignored);
        }
    };

    IUnknown* FindInterface(REFIID iid) override {
        if (iid == IID_IDispatch || iid == iid::DataObjectFiles) return &dual_;
        return iid == IID_IConnectionPointContainer ? nullptr : Collection::FindInterface(iid);
    }

    HRESULT CheckCurrent() {
        return CurrentIndex() >= 0 && CurrentIndex() < GetCount() ? S_OK : SetError(error::InvalidIndex);
    }

    std::vector<RcString> names_;
    DataObjectFilesDual dual_{*this};
};

}  // namespace

InterfacePtr<AutoObject> CreateFilesFromDrop(AutoObject& parent, HGLOBAL drop) {
    return MakeCom<DataObjectFilesCollection>(parent, ReadFileNames(static_cast<HDROP>(drop)));
}

}  // namespace vtl
