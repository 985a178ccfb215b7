#pragma once

#include <span>

#include "support/provider/memory_source.h"

namespace vtl::demo {

struct Fruit {
    const char* name;
    const char* origin;
    int centsPerKilo;
};

std::span<const Fruit> Fruits();

/// Orders with the fields Order, Customer, City, Product, Kilos, Total, Placed and Status.
std::shared_ptr<test::MemoryTable> MakeOrders(int count);
/// The same orders, in the order of their Status and, within one, of their number.
std::shared_ptr<test::MemoryTable> MakeOrdersByStatus(int count);

/// Customers, each with a chapter of orders, each with a chapter of the products that were ordered.
InterfacePtr<test::MemoryRowset> MakeCustomerHierarchy();

/// A picture of a coloured dot on white.
Variant MakeDot(COLORREF colour);

}  // namespace vtl::demo
