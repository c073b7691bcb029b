#pragma once

#include <array>

namespace Qorvex::OBBTree {

/// A 3x3 matrix of doubles, indexed [row][column].
using Matrix3d = std::array<std::array<double, 3>, 3>;

/// Eigen decomposition of a symmetric 3x3 matrix by cyclic Jacobi sweeps.
class SymmetricEigen3x3 {
public:
    /// Sweeps run before the solver gives up.
    static constexpr int MaxSweeps = 50;
    /// Off-diagonal size below which the matrix counts as diagonal.
    static constexpr double Epsilon = 1e-12;

    SymmetricEigen3x3() = delete;

    /// Eigenvalues in ascending order and the eigenvectors as columns, column i belonging to eigenvalue i. Only the
    /// upper triangle of `matrix` is read. Throws CovarianceNotConvergentException when the sweeps do not converge.
    static void Decompose(const Matrix3d& matrix, std::array<double, 3>& eigenvalues, Matrix3d& eigenvectors);

    /// Sorts the eigenvalues ascending, moving the eigenvector columns along; equal values keep their order.
    static void SortByEigenvalue(std::array<double, 3>& eigenvalues, Matrix3d& eigenvectors);

private:
    /// The six distinct entries of a symmetric matrix.
    struct Symmetric {
        double a00, a11, a22, a01, a02, a12;

        double& At(int row, int column);
        double OffDiagonal() const { return a01 * a01 + a02 * a02 + a12 * a12; }
    };

    /// One rotation that zeroes entry (p, q), applied to the matrix and to the eigenvectors.
    static void JacobiRotation(Symmetric& a, int p, int q, Matrix3d& eigenvectors);
    /// Replaces the matrix A by Jt * A * J, J being the rotation by (c, s) in the plane (p, q).
    static void ApplyRotation(Symmetric& a, int p, int q, double c, double s);
};

} // namespace Qorvex::OBBTree
