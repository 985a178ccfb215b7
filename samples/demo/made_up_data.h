#pragma once

#include <span>

#include "support/provider/memory_table.h"

namespace vtl::demo {

struct Fruit {
    const char* name;
    const char* origin;
    int centsPerKilo;
};

std::span<const Fruit> Fruits();

/// Orders with the fields Order, Customer, City, Product, Kilos, Total, Placed and Status.
std::shared_ptr<test::MemoryTable> MakeOrders(int count);

/// A picture of a coloured dot on white.
Variant MakeDot(COLORREF colour);

}  // namespace vtl::demo
