#pragma once

#include <cstdint>
#include <exception>
#include <string>

/// The collider package's own failures. Each carries a fixed English message; the package handles none of them
/// itself except a non-convergent covariance, which the box subdivision retries once.
namespace Qorvex {

/// No mesh source was found on the object (nor below it, where children are searched).
class NoMeshFilterException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// The source mesh keeps no CPU-side copy of its data, so nothing can be fitted to it.
class ReadMeshDisabledException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// The mesh has no vertices or no triangles to fit boxes to.
class TooFewVerticesException : public std::exception {
public:
    /// `vertexCount` is the number of vertices the mesh has.
    explicit TooFewVerticesException(std::int32_t vertexCount);
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

/// The eigen solver's sweeps did not converge on a covariance matrix.
class CovarianceNotConvergentException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// For callers of the decomposition front end; the front end itself is always available and never throws it.
class DecompNotAvailableException : public std::exception {
public:
    const char* what() const noexcept override;
};

/// A node path names a node that the box tree cannot compute.
class PathNotComputableException : public std::exception {
public:
    /// `path` is the node path that was asked for.
    explicit PathNotComputableException(const std::string& path);
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

} // namespace Qorvex
