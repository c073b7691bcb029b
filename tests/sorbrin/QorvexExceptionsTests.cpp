/*
 * Compares the whole what() text of the Qorvex exceptions, both where a constructor argument is
 * filled in and where the message is fixed. EXPECT_STREQ looks at content, so a changed space,
 * quote or line break fails. Each exception is a temporary that lives to the end of its statement,
 * which keeps the compared pointer valid.
 */
#include "sorbrin/QorvexExceptions.h"

#include <gtest/gtest.h>

namespace Qorvex {
namespace {

TEST(QorvexExceptions, MessagesFillInWhatWasAskedFor) {
    EXPECT_STREQ(TooFewVerticesException(0).what(),
                 "Current mesh contains only 0 vertices. It is too few to build OBBs.");
    // The count is printed signed and unclamped, so -12 appears as "-12".
    EXPECT_STREQ(TooFewVerticesException(-12).what(),
                 "Current mesh contains only -12 vertices. It is too few to build OBBs.");
    EXPECT_STREQ(PathNotComputableException("LRRL").what(), "The requested path \"LRRL\" is uncomputable.\n"
                                                            "Did you flush the data before regenerating QorvexLeaves?");
}

TEST(QorvexExceptions, FixedMessagesSpanTheirTwoLines) {
    EXPECT_STREQ(NoMeshFilterException().what(), "Component MeshFilter not detected on this scene object!\n"
                                                 "You should either set the includeChildrenMeshes property to true.");
    EXPECT_STREQ(ReadMeshDisabledException().what(),
                 "Cannot compute object bounding box while Read/Write is not enabled for this mesh.\n"
                 "Please allow it in the mesh import settings.");
    EXPECT_STREQ(CovarianceNotConvergentException().what(), "Covariance matrix cannot be computed");
    EXPECT_STREQ(DecompNotAvailableException().what(), "Convex decomposition is not available.");
}

} // namespace
} // namespace Qorvex
