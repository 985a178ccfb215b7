#pragma once

#include <string>
#include <vector>

#include "framework/win32/platform.h"

namespace vtl::bench {

/// Records where the thread that makes it spends its time: a second thread stops it about a thousand times a second
/// and reads its stack. On going, it writes one line for each sample, the innermost frame first, each frame as
/// `module+offset` in hexadecimal, so that the symbols of the module's unstripped build can name it.
class Sampler {
public:
    explicit Sampler(std::string path);
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

private:
    static DWORD WINAPI Sample(void* self);
    void Write() const;

    std::string path_;
    HANDLE sampled_ = nullptr;
    HANDLE sampling_ = nullptr;
    volatile LONG stopping_ = 0;
    /// Frames of all samples, each sample ended by a zero; it never grows while the sampled thread is stopped.
    std::vector<DWORD64> frames_;
};

}  // namespace vtl::bench
