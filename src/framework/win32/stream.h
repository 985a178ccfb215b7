#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/win32/interface_ptr.h"

namespace vtl {

/// A growing stream on global memory that holds `bytes` and stands at its start. Running out of memory throws.
[[nodiscard]] InterfacePtr<IStream> CreateMemoryStream(std::span<const std::uint8_t> bytes = {});

/// Each succeeds only when every byte was transferred.
[[nodiscard]] bool ReadExactly(IStream& stream, std::span<std::uint8_t> bytes);
[[nodiscard]] bool WriteExactly(IStream& stream, std::span<const std::uint8_t> bytes);

[[nodiscard]] std::optional<std::uint64_t> StreamPosition(IStream& stream);
/// What the stream says it holds, when it says.
[[nodiscard]] std::optional<std::uint64_t> StreamSize(IStream& stream);
[[nodiscard]] bool SeekTo(IStream& stream, std::uint64_t position);

/// Everything that a stream holds, wherever it stands; it is left at its end.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadWholeStream(IStream& stream);

}  // namespace vtl
