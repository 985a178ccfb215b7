#include "data/row_blocks/path_evaluator.h"

#include "data/row_blocks/member_path.h"
#include "data/row_blocks/row_block_host.h"
#include "framework/win32/com_text.h"
#include "framework/win32/guard.h"

namespace vtl {
namespace {

/// An object's default member may be the object itself.
constexpr int MostDefaultMembers = 16;

HRESULT LookUp(IDispatch& object, std::wstring name, DISPID& member) {
    LPOLESTR names = name.data();
    member = DISPID_UNKNOWN;
    VTL_RETURN_IF_FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_SYSTEM_DEFAULT, &member));
    return member == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

/// Goes from value to value along a path.
class PathWalk {
public:
    HRESULT Run(const RowBlockHost& host, std::span<const PathSegment> path) {
        VTL_RETURN_IF_FAILED(ReadFirst(host, path.front()));
        for (const PathSegment& segment : path.subspan(1)) {
            const auto object = Object();
            if (!object) return DISP_E_UNKNOWNNAME;
            DISPID member;
            VTL_RETURN_IF_FAILED(LookUp(*object, segment.name, member));
            VTL_RETURN_IF_FAILED(Read(*object, member, segment.arguments));
        }
        return ReadDefaultMembers();
    }

    Variant value;
    Bstr errorText;

private:
    InterfacePtr<IDispatch> Object() const { return InterfacePtr(value.vt == VT_DISPATCH ? value.pdispVal : nullptr); }

    HRESULT ReadFirst(const RowBlockHost& host, const PathSegment& segment) {
        auto object = host.Dispatch();
        DISPID member;
        if (const HRESULT found = LookUp(*object, segment.name, member); FAILED(found)) {
            object = host.Extender();
            VTL_RETURN_IF_FAILED(object ? LookUp(*object, segment.name, member) : found);
        }
        return Read(*object, member, segment.arguments);
    }

    HRESULT ReadDefaultMembers() {
        for (int depth = 0; const auto object = Object(); ++depth) {
            if (depth == MostDefaultMembers) return DISP_E_TYPEMISMATCH;
            VTL_RETURN_IF_FAILED(Invoke(*object, DISPID_VALUE, {}));
        }
        return S_OK;
    }

    /// Arguments that the member does not take may be meant for the collection that it holds.
    HRESULT Read(IDispatch& object, DISPID member, std::span<const Variant> arguments) {
        const HRESULT direct = Invoke(object, member, arguments);
        if (SUCCEEDED(direct) || arguments.empty()) return direct;

        Bstr directError = std::move(errorText);
        const auto collection = SUCCEEDED(Invoke(object, member, {})) ? Object() : nullptr;
        if (collection) return Invoke(*collection, DISPID_VALUE, arguments);
        errorText = std::move(directError);
        return direct;
    }

    HRESULT Invoke(IDispatch& object, DISPID member, std::span<const Variant> arguments) {
        std::vector<Variant> reversed(arguments.rbegin(), arguments.rend());
        DISPPARAMS parameters{.rgvarg = reversed.data(), .cArgs = static_cast<UINT>(reversed.size())};
        const WORD access = DISPATCH_PROPERTYGET | (arguments.empty() ? 0 : DISPATCH_METHOD);
        ExcepInfo exception;
        const HRESULT result = object.Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, access, &parameters, value.Put(),
                                             &exception, nullptr);
        if (result != DISP_E_EXCEPTION) return result;

        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        errorText = Bstr::Adopt(std::exchange(exception.bstrDescription, nullptr));
        return FAILED(exception.scode) ? exception.scode : DISP_E_EXCEPTION;
    }
};

}  // namespace

HRESULT PathEvaluator::Evaluate(LPCWSTR path, VARIANT* result, BSTR* errorText) {
    if (errorText) *errorText = nullptr;
    if (!result) return E_POINTER;
    *result = {};
    const InterfacePtr alive(&owner_);
    return Guard([&] {
        const auto segments = ParseMemberPath(path ? path : L"");
        if (!segments) return DISP_E_UNKNOWNNAME;
        PathWalk walk;
        const HRESULT walked = walk.Run(host_, *segments);
        if (SUCCEEDED(walked)) *result = walk.value.Detach();
        if (errorText) *errorText = walk.errorText.Detach();
        return walked;
    });
}

}  // namespace vtl
