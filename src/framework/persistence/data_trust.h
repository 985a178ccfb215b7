#pragma once

namespace vtl {

/// Stored data names the classes of the objects in it. Untrusted data gets fonts and pictures, and nothing else.
enum class DataTrust { Trusted, Untrusted };

}  // namespace vtl
