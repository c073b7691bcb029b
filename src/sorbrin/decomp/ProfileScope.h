#pragma once

#include "sorbrin/decomp/DecompProfiler.h"

#include <cstdint>
#include <string>

namespace Qorvex::Decomp {

/// Times the enclosing block as one profiler section, however the block is left.
class ProfileScope {
public:
    /// `section` must outlive the scope; a literal does.
    explicit ProfileScope(const char* section) : _section(section), _start(DecompProfiler::Begin()) {}
    ~ProfileScope() {
        if (DecompProfiler::Enabled())
            DecompProfiler::End(_section, _start);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    const char* _section;
    std::int64_t _start;
};

} // namespace Qorvex::Decomp
