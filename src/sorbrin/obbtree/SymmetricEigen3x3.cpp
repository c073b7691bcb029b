/*
 * Finds the eigenvalues and eigenvectors of a symmetric 3x3 matrix by Jacobi rotations. Decompose
 * sweeps over the three off-diagonal entries, and each rotation zeroes one of them but may disturb
 * the others, so sweeps repeat until the off-diagonal measure falls below Epsilon. The same
 * rotations, gathered in a matrix that starts as the identity, yield the eigenvectors as columns.
 */
#include "sorbrin/obbtree/SymmetricEigen3x3.h"

#include "sorbrin/QorvexExceptions.h"
#include "sorbrin/decomp/DecompProfiler.h"

#include <cmath>
#include <utility>

namespace Qorvex::OBBTree {

using Decomp::DecompProfiler;

double& SymmetricEigen3x3::Symmetric::At(int row, int column) {
    // Only the upper triangle is stored, so (2, 0) and (0, 2) reach the same element, and a write
    // through one is seen through the other.
    if (row > column)
        std::swap(row, column);
    if (row == column)
        return row == 0 ? a00 : (row == 1 ? a11 : a22);
    return row == 0 ? (column == 1 ? a01 : a02) : a12;
}

void SymmetricEigen3x3::Decompose(const Matrix3d& matrix, std::array<double, 3>& eigenvalues, Matrix3d& eigenvectors) {
    const std::int64_t start = DecompProfiler::Begin();
    Symmetric a{matrix[0][0], matrix[1][1], matrix[2][2], matrix[0][1], matrix[0][2], matrix[1][2]};
    eigenvectors = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    static constexpr std::array<std::pair<int, int>, 3> Pairs{{{0, 1}, {0, 2}, {1, 2}}};
    int sweeps = 0;
    // Written as "not below" so that a matrix holding a NaN keeps sweeping and then fails.
    while (!(a.OffDiagonal() < Epsilon)) {
        if (sweeps == MaxSweeps) {
            // The profiler section is closed by hand on this path too, because the throw skips the
            // normal end.
            DecompProfiler::End("OBB.EigenDecompose", start);
            throw CovarianceNotConvergentException();
        }
        for (const auto& [p, q] : Pairs)
            if (std::abs(a.At(p, q)) > Epsilon)
                JacobiRotation(a, p, q, eigenvectors);
        ++sweeps;
    }

    eigenvalues = {a.a00, a.a11, a.a22};
    SortByEigenvalue(eigenvalues, eigenvectors);
    DecompProfiler::End("OBB.EigenDecompose", start);
}

void SymmetricEigen3x3::JacobiRotation(Symmetric& a, int p, int q, Matrix3d& eigenvectors) {
    const double app = a.At(p, p);
    const double aqq = a.At(q, q);
    const double apq = a.At(p, q);
    const double theta = (aqq - app) / (2 * apq);
    const double root = std::sqrt(theta * theta + 1);
    // Takes the smaller of the two possible tangents, so the angle stays within 45 degrees; both
    // terms of the denominator have the same sign, so nothing cancels. For app = aqq = 2 and apq =
    // 1, theta is 0 and t is 1, and the diagonal becomes 1 and 3.
    const double t = theta >= 0 ? 1 / (theta + root) : -1 / (root - theta);
    const double c = 1 / std::sqrt(t * t + 1);
    const double s = t * c;

    ApplyRotation(a, p, q, c, s);
    for (auto& row : eigenvectors) {
        const double vp = row[p];
        const double vq = row[q];
        row[p] = c * vp - s * vq;
        row[q] = s * vp + c * vq;
    }
}

void SymmetricEigen3x3::ApplyRotation(Symmetric& a, int p, int q, double c, double s) {
    // Works on a full copy, because the packed form would overwrite entries that are still to be
    // read.
    Matrix3d m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = a.At(i, j);
    // A * J: columns p and q of every row.
    for (auto& row : m) {
        const double mp = row[p];
        const double mq = row[q];
        row[p] = c * mp - s * mq;
        row[q] = s * mp + c * mq;
    }
    // Jt * (A * J): rows p and q.
    for (int j = 0; j < 3; ++j) {
        const double mp = m[p][j];
        const double mq = m[q][j];
        m[p][j] = c * mp - s * mq;
        m[q][j] = s * mp + c * mq;
    }
    a = {m[0][0], m[1][1], m[2][2], m[0][1], m[0][2], m[1][2]};
}

// Selection sort into ascending order: (3, 1, 2) becomes (1, 3, 2), then (1, 2, 3). Columns are
// swapped along with the values, so each eigenvector keeps its eigenvalue.
void SymmetricEigen3x3::SortByEigenvalue(std::array<double, 3>& eigenvalues, Matrix3d& eigenvectors) {
    for (int i = 0; i < 2; ++i) {
        int smallest = i;
        for (int j = i + 1; j < 3; ++j)
            if (eigenvalues[j] < eigenvalues[smallest])
                smallest = j;
        if (smallest == i)
            continue;
        std::swap(eigenvalues[i], eigenvalues[smallest]);
        for (auto& row : eigenvectors)
            std::swap(row[i], row[smallest]);
    }
}

} // namespace Qorvex::OBBTree
