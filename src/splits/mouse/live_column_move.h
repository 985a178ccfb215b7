#pragma once

#include "splits/mouse/drag.h"

namespace vtl {

/// Carries a column along with the pointer, exchanging it with each column that it meets.
class LiveColumnMove final : public Drag {
public:
    LiveColumnMove(Split& split, int position);

    void Begin(POINT at) override;
    void Track(POINT at) override;
    void Erase() override;
    void End(POINT at) override;
    void Abandon() override;

private:
    int TargetAt(int x, int heading) const;
    void PassTo(int target);
    void ExchangeWith(int position);

    /// The split's own, which the painter reads.
    int& moved_;
    bool exchanged_ = false;
};

}  // namespace vtl
