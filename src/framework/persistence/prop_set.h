#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/automation/auto_object.h"
#include "framework/persistence/data_trust.h"
#include "framework/persistence/prop_section.h"

namespace vtl {

/// The persistent properties of an object as plain values, on their way to or from a stream or a property bag.
///
/// To save, a set is filled from the object and written. To load, it is read whole, and only then does the object
/// copy its properties from it.
class PropSet final : public AutoObject {
public:
    enum class Destination { Stream, Bag };

    explicit PropSet(REFCLSID classId = CLSID_NULL);

    const CLSID& ClassId() const { return classId_; }
    void SetClassId(REFCLSID classId) { classId_ = classId; }

    std::span<const std::unique_ptr<PropSection>> Sections() const { return sections_; }
    PropSection* FindSection(const FMTID& format) const;
    /// The section of that format, which is appended when there is none.
    PropSection& AddSection(const FMTID& format);
    void ClearSections() {
        sections_.clear();
        sectionsByFormat_.clear();
    }

    /// Takes the persistent properties of one of our own objects. A bag gets neither blobs nor default values.
    [[nodiscard]] HRESULT FillFromObject(IUnknown* source, Destination destination);

    /// S_OK or STG_E_WRITEFAULT.
    [[nodiscard]] HRESULT Save(IStream& stream) const;
    /// S_OK, with the stream standing behind the set, or STG_E_READFAULT. Our own objects come back as sets.
    [[nodiscard]] HRESULT Load(IStream& stream, DataTrust trust);

    /// Writes the values taken from `object` under names that start with `prefix`. S_OK or STG_E_WRITEFAULT.
    [[nodiscard]] HRESULT SaveToPropertyBag(IPropertyBag& bag, AutoObject& object, const RcString& prefix) const;
    /// Reads the entries that the members of an interface may have. S_OK or STG_E_READFAULT.
    [[nodiscard]] HRESULT LoadFromPropertyBag(IPropertyBag& bag, ITypeInfo& type, const RcString& prefix,
                                              IErrorLog* log, DataTrust trust);

    /// A copy of the control section's value, or DISP_E_MEMBERNOTFOUND.
    HRESULT GetProperty(DISPID id, Variant& value) override;
    /// `FillFromObject`.
    HRESULT CopyProperties(IUnknown* source, bool forBag) override;
    bool HoldsSavedValues() const override { return true; }
    HRESULT SaveToStream(IStream& stream) override { return Save(stream); }
    HRESULT LoadFromStream(IStream& stream) override { return Load(stream, GetDataTrust()); }

private:
    using AutoObject::LoadFromPropertyBag;
    using AutoObject::SaveToPropertyBag;

    CLSID classId_;
    struct FormatHash {
        std::size_t operator()(const FMTID& format) const {
            return std::hash<std::string_view>{}({reinterpret_cast<const char*>(&format), sizeof format});
        }
    };

    std::vector<std::unique_ptr<PropSection>> sections_;
    /// A stream may hold any number of sections, which a load must not look for one by one.
    std::unordered_map<FMTID, PropSection*, FormatHash> sectionsByFormat_;
};

}  // namespace vtl
