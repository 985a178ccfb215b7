#pragma once

namespace vtl {

/// What a request for work that must wait for the end of a data event means while the same work is running.
enum class WhileRunning {
    /// The running work is doing what is asked: the rows that it reads are those that the request asks for.
    IsTheSame,
    /// A program asked, and was told that it would be done: the work runs once more after the running one.
    RunsAgain,
};

}  // namespace vtl
