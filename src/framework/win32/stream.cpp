/*
 * Wraps IStream calls so that a failure or a short transfer becomes a plain false or an empty
 * optional. Creating a stream builds on the exact write, and reading a whole one on the seek and
 * the exact read.
 */
#include "framework/win32/stream.h"

#include <new>

#include "framework/win32/guard.h"

namespace vtl {

InterfacePtr<IStream> CreateMemoryStream(std::span<const std::uint8_t> bytes) {
    InterfacePtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()))) throw std::bad_alloc();
    // Writing leaves the position behind the last byte, so the stream is rewound for its first
    // reader.
    if (!WriteExactly(*stream, bytes) || !SeekTo(*stream, 0)) throw std::bad_alloc();
    return stream;
}

bool ReadExactly(IStream& stream, std::span<std::uint8_t> bytes) {
    if (bytes.empty()) return true;
    ULONG read = 0;
    const HRESULT result = Guard([&] { return stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read); });
    // A read that meets the end early can still report success, so the count decides: 3 bytes of 4
    // are a failure.
    return SUCCEEDED(result) && read == bytes.size();
}

bool WriteExactly(IStream& stream, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return true;
    ULONG written = 0;
    return SUCCEEDED(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) && written == bytes.size();
}

std::optional<std::uint64_t> StreamPosition(IStream& stream) {
    ULARGE_INTEGER position{};
    if (FAILED(stream.Seek({}, STREAM_SEEK_CUR, &position))) return std::nullopt;
    return position.QuadPart;
}

std::optional<std::uint64_t> StreamSize(IStream& stream) {
    STATSTG status{};
    if (FAILED(Guard([&] { return stream.Stat(&status, STATFLAG_NONAME); }))) return std::nullopt;
    return status.cbSize.QuadPart;
}

bool SeekTo(IStream& stream, std::uint64_t position) {
    return SUCCEEDED(stream.Seek({.QuadPart = static_cast<LONGLONG>(position)}, STREAM_SEEK_SET, nullptr));
}

std::optional<std::vector<std::uint8_t>> ReadWholeStream(IStream& stream) {
    ULARGE_INTEGER size{};
    // Seeking to the end yields the size. From 4 GB on it is refused, since one Read counts in 32
    // bits.
    if (FAILED(stream.Seek({}, STREAM_SEEK_END, &size)) || size.HighPart != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(size.LowPart);
    if (!SeekTo(stream, 0) || !ReadExactly(stream, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace vtl
