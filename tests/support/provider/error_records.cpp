/*
 * Builds an OLE DB error object from a list of records and makes it the thread's current one
 * through SetErrorInfo. The same class answers as IErrorRecords for the whole list and as
 * IErrorInfo for the first record. A consumer that asks for one record gets a new object of this
 * class that holds that record alone.
 */
#include "support/provider/error_records.h"

#include "framework/win32/bstr.h"
#include "framework/win32/com_object.h"
#include "framework/win32/ole_db.h"

namespace vtl::test {
namespace {

/// As an IErrorInfo it speaks for its first record.
class ErrorObject final : public ComObject<IErrorInfo, IErrorRecords> {
public:
    ErrorObject(HRESULT result, std::vector<ErrorRecord> records) : result_(result), records_(std::move(records)) {}

    STDMETHODIMP GetDescription(BSTR* text) override {
        *text = records_.empty() ? nullptr : Bstr(records_.front().description).Detach();
        return S_OK;
    }
    STDMETHODIMP GetGUID(GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetSource(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetHelpFile(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP GetHelpContext(DWORD*) override { return E_NOTIMPL; }

    STDMETHODIMP GetRecordCount(ULONG* count) override {
        *count = static_cast<ULONG>(records_.size());
        return S_OK;
    }
    // One result_ serves every record, and the minor code is what differs. Records are numbered
    // from 0, so two of them admit 0 and 1.
    STDMETHODIMP GetBasicErrorInfo(ULONG record, ERRORINFO* info) override {
        if (record >= records_.size()) return DB_E_BADRECORDNUM;
        *info = {.hrError = result_, .dwMinor = records_[record].minor};
        return S_OK;
    }
    // With records A and B, record 1 gives an object that holds just B, so its GetDescription
    // speaks for B.
    STDMETHODIMP GetErrorInfo(ULONG record, LCID, IErrorInfo** info) override {
        if (record >= records_.size()) return DB_E_BADRECORDNUM;
        return MakeCom<ErrorObject>(result_, std::vector{records_[record]}).CopyTo(info);
    }
    // A record without a custom object answers S_OK and null; E_NOINTERFACE means that there is
    // one, but without this interface.
    STDMETHODIMP GetCustomErrorObject(ULONG record, REFIID iid, IUnknown** object) override {
        if (record >= records_.size()) return DB_E_BADRECORDNUM;
        *object = records_[record].custom.As<IUnknown>(iid).Detach();
        return *object || !records_[record].custom ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP GetErrorParameters(ULONG, DISPPARAMS*) override { return E_NOTIMPL; }
    STDMETHODIMP AddErrorRecord(ERRORINFO*, DWORD, DISPPARAMS*, IUnknown*, DWORD) override { return E_NOTIMPL; }

private:
    HRESULT result_;
    std::vector<ErrorRecord> records_;
};

}  // namespace

void RaiseProviderError(HRESULT result, std::vector<ErrorRecord> records) {
    SetErrorInfo(0, MakeCom<ErrorObject>(result, std::move(records)).Get());
}

}  // namespace vtl::test
