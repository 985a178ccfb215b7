/*
 * Keeps a stack of trap frames and hands a raised code to the innermost frame whose filter accepts
 * it, by a jump or by calling its handler. The frames above that one are dropped, and it stays on
 * top with the code and message for `ex_code`, `ex_message` and `ex_prop` to read until it is
 * popped. A raise that no frame ends by a jump ends the process.
 */
#include "framework/util/trap.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "framework/util/message_table.h"
#include "framework/util/text.h"
#include "framework/win32/platform.h"

namespace vtl {
namespace {

constexpr int TrapMessageType = 0;

/// Frame 0 is a sentinel, so that there is always a top frame to read.
std::array<TrapFrame, MaxTrapFrames + 1> frames;
// Index of the top frame; 0 means that only the sentinel is left.
std::size_t top = 0;

void TellDebugger(const char* format, const char* text) {
    constexpr std::size_t WsprintfLimit = 1025;
    char line[WsprintfLimit];
    wsprintfA(line, format, text);
    OutputDebugStringA(line);
}

[[noreturn]] void EndProcess(int code, const char* message) {
    TellDebugger("Error: %s\n", ex_name(code));
    if (message) TellDebugger("Message: %s\n", message);
    std::abort();
}

TrapFrame& Push(TrapFrame::Kind kind, int filter) {
    if (top == MaxTrapFrames) EndProcess(trap::AssertionFailed, "Too many trap frames");
    TrapFrame& frame = frames[++top];
    frame = {};
    frame.kind = kind;
    frame.filter = filter;
    return frame;
}

bool Accepts(const TrapFrame& frame, int code) {
    return frame.filter != trap::AcceptNone && (frame.filter == trap::AcceptAll || frame.filter == code);
}

}  // namespace

TrapFrame* _preptrap(int filter) { return &Push(TrapFrame::Kind::SetJump, filter); }

void ex_trapf(int filter, TrapHandler handler, void* argument) {
    Push(TrapFrame::Kind::Handler, filter).handler = {handler, argument};
}

void ex_clear() {
    if (top > 0) --top;
}

// Popping first makes the search start at the next outer frame. It only lowers the index, so the
// old frame can still be read.
void ex_prop() {
    const TrapFrame& frame = frames[top];
    ex_clear();
    ex_mraise(frame.code, frame.message);
}

void ex_enable(int filter) { frames[top].filter = filter; }

void ex_disable() { ex_enable(trap::AcceptNone); }

int ex_code() { return frames[top].code; }

const char* ex_message() { return frames[top].message ? frames[top].message : ""; }

void ex_mraise(int code, const char* message) {
    // The raiser's own text may be on the stack that the jump abandons.
    static char messageCopy[TrapTextSize];
    // A propagated message may already be in this buffer, which the copy allows.
    if (message) message = StrCopyBounded(messageCopy, message, sizeof messageCopy);

    for (std::size_t level = top; level > 0; --level) {
        TrapFrame& frame = frames[level];
        if (!Accepts(frame, code)) continue;
        frame.code = code;
        frame.message = message;
        // A raise from the handler, or from the code that the jump reaches, then goes to an outer
        // frame instead of back to this one.
        frame.filter = trap::AcceptNone;
        top = level;
        // A jump with 0 would arrive as 1, so code 0 travels as `ZeroCode`, while `ex_code` still
        // answers 0.
        if (frame.kind == TrapFrame::Kind::SetJump) std::longjmp(frame.jumpBuffer, code != 0 ? code : trap::ZeroCode);
        // A handler that returns does not end the raise: the search goes on outwards.
        if (frame.handler.function) frame.handler.function(frame.handler.argument);
    }
    EndProcess(code, message);
}

void ex_raise(int code) { ex_mraise(code, nullptr); }

void ex_msystem(const char* message) { ex_mraise(errno, message); }

void ex_system() { ex_msystem(nullptr); }

const char* ex_name(int code) {
    static char name[TrapTextSize];
    if (const char* text = ExpandMessage(TrapMessageType, code, name)) return text;
    std::snprintf(name, sizeof name, "Unknown message code: %X(T%d)", static_cast<unsigned>(code), TrapMessageType);
    return name;
}

}  // namespace vtl
