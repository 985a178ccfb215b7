#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>

#include "framework/util/trap_codes.h"

// Non-local errors for the C callers of the server's exports. A protected region reads:
//
//     if (setjmp(_preptrap(trap::AcceptAll)->jumpBuffer) == 0) {
//         Work();
//         ex_clear();
//     } else {
//         Report(ex_code(), ex_message());
//         ex_clear();  // or ex_prop()
//     }
//
// The server opens no such region itself, because a long jump skips destructors. The frames are process-wide and
// belong to one thread at a time.

namespace vtl {

/// Room for a trap's message or name, terminator included. Longer messages are cut.
inline constexpr std::size_t TrapTextSize = 128;
/// Pushing a frame beyond this depth ends the process.
inline constexpr std::size_t MaxTrapFrames = 59;

using TrapHandler = void (*)(void* argument);

/// Callers outside the server hand a frame's address to setjmp, so the buffer comes first.
struct TrapFrame {
    enum class Kind : std::uint32_t { Handler, SetJump };
    struct HandlerCall {
        TrapHandler function;
        void* argument;
    };

    union {
        std::jmp_buf jumpBuffer;
        HandlerCall handler;
    };
    Kind kind;
    std::int32_t filter;
    const char* message;  ///< Of the raise that the frame accepted; may be null.
    std::int32_t code;
};

extern "C" {

/// Pushes a frame for setjmp. After a jump it is still on top, disabled.
TrapFrame* _preptrap(int filter);
/// Pushes a frame whose handler runs when a raise that it accepts passes by. The raise then goes on.
void ex_trapf(int filter, TrapHandler handler, void* argument);
/// Pops the top frame.
void ex_clear();
/// Pops the top frame and raises what it accepted again.
[[noreturn]] void ex_prop();

/// These four concern the top frame.
void ex_enable(int filter);
void ex_disable();
int ex_code();
const char* ex_message();

/// Jumps to the nearest set-jump frame that accepts the code. When there is none, tells the debugger and aborts.
[[noreturn]] void ex_mraise(int code, const char* message);
[[noreturn]] void ex_raise(int code);
/// These two raise the current errno.
[[noreturn]] void ex_msystem(const char* message);
[[noreturn]] void ex_system();

/// The code's text from the message tables of type 0; valid until the next call.
const char* ex_name(int code);

}  // extern "C"

}  // namespace vtl
