#pragma once

#include "framework/win32/interface_ptr.h"

namespace vtl::test {

/// Keeps a sink advised on one of an object's connection points.
class Connection {
public:
    /// Stays unconnected when the object has no such point.
    Connection(IUnknown* source, REFIID sinkInterface, IUnknown* sink) {
        const auto points = Query<IConnectionPointContainer>(source);
        if (points && SUCCEEDED(points->FindConnectionPoint(sinkInterface, point_.Put())))
            point_->Advise(sink, &cookie_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (cookie_) point_->Unadvise(cookie_);
    }

private:
    InterfacePtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

}  // namespace vtl::test
