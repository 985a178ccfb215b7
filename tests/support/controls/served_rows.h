#pragma once

#include <functional>

#include "support/container/event_recorder.h"

namespace vtl::test {

/// The rows that a test serves in any data mode: row n, from 1, has the Name "Row n" and the Code "Cn". In the modes
/// that fire events its bookmark is the text "#n".
std::string ServedCell(int row, long column);

/// Answers the events by which a control in an unbound mode asks for rows with as many as `rows` says at the time.
void ServeRowsByEvents(EventRecorder& events, std::function<int()> rows);

}  // namespace vtl::test
