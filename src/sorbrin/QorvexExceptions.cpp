/*
 * Supplies the message texts of the package's exceptions. Four of them return a literal, while the
 * two that mention a value format it into a member in the constructor, so that what() only hands
 * out a pointer and has nothing left that could fail. That pointer is valid as long as the
 * exception object.
 */
#include "sorbrin/QorvexExceptions.h"

#include <fmt/core.h>

namespace Qorvex {

const char* NoMeshFilterException::what() const noexcept {
    return "Component MeshFilter not detected on this scene object!\n"
           "You should either set the includeChildrenMeshes property to true.";
}

const char* ReadMeshDisabledException::what() const noexcept {
    return "Cannot compute object bounding box while Read/Write is not enabled for this mesh.\n"
           "Please allow it in the mesh import settings.";
}

// A count of 2 gives "Current mesh contains only 2 vertices."
TooFewVerticesException::TooFewVerticesException(std::int32_t vertexCount)
    : _message(fmt::format("Current mesh contains only {} vertices. It is too few to build OBBs.", vertexCount)) {}

const char* CovarianceNotConvergentException::what() const noexcept {
    return "Covariance matrix cannot be computed";
}

const char* DecompNotAvailableException::what() const noexcept {
    return "Convex decomposition is not available.";
}

// The path is copied into the message, so the caller's string need not outlive the throw.
PathNotComputableException::PathNotComputableException(const std::string& path)
    : _message(fmt::format("The requested path \"{}\" is uncomputable.\n"
                           "Did you flush the data before regenerating QorvexLeaves?",
                           path)) {}

} // namespace Qorvex
