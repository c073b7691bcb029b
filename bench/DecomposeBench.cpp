// decompose_bench in.off out.off: decomposes any mesh with the default settings, prints the time and the hull count,
// and writes the hulls one after another as a single OFF mesh.

#include "sorbrin/decomp/DecompEngine.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The next token, skipping comments that run from '#' to the end of the line.
bool NextToken(std::istream& in, std::string& token) {
    // Extraction skips whitespace and line ends, so a value may stand anywhere in the layout, and
    // a token that was read is never empty, which makes token[0] valid.
    while (in >> token) {
        if (token[0] != '#')
            return true;
        // The comment's first word is already taken, so the rest of its line goes too. In "8 #
        // corners" the 8 is returned, and the next call drops "# corners".
        std::string rest;
        std::getline(in, rest);
    }
    return false;
}

// Converts the next token to T, throwing when the file runs out or the conversion fails. `what`
// names the value in both messages: an "x" in place of a face's size gives "x" is not a valid
// corner count.
template <class T>
T Read(std::istream& in, const char* what) {
    std::string token;
    if (!NextToken(in, token))
        throw std::runtime_error(fmt::format("the file ends before {}", what));
    std::istringstream parse(token);
    T value{};
    if (!(parse >> value))
        throw std::runtime_error(fmt::format("\"{}\" is not a valid {}", token, what));
    return value;
}

// Polygons become fans around their first corner.
Engine::Mesh ReadOff(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(fmt::format("cannot open {}", path));
    std::string header;
    if (!NextToken(in, header) || header != "OFF")
        throw std::runtime_error("the file does not start with OFF");
    const auto vertexCount = Read<std::size_t>(in, "vertex count");
    const auto faceCount = Read<std::size_t>(in, "face count");
    // Unused, but it has to be consumed, or it would be taken for the first coordinate.
    Read<std::size_t>(in, "edge count");
    Engine::Mesh mesh;
    mesh.name = path;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        // Separate declarators are evaluated in order, so the reads follow the file: x, y, z. As
        // arguments of an ordinary function call their order would be unspecified.
        const float x = Read<float>(in, "coordinate"), y = Read<float>(in, "coordinate"),
                    z = Read<float>(in, "coordinate");
        mesh.positions.push_back({x, y, z});
    }
    for (std::size_t f = 0; f < faceCount; ++f) {
        const auto corners = Read<std::size_t>(in, "corner count");
        std::vector<std::uint32_t> polygon;
        for (std::size_t c = 0; c < corners; ++c)
            polygon.push_back(Read<std::uint32_t>(in, "vertex index"));
        // Corners a b c d give the triangles a b c and a c d. A face with fewer than three corners
        // adds none.
        for (std::size_t c = 1; c + 1 < corners; ++c)
            mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[c], polygon[c + 1]});
        std::string rest;
        std::getline(in, rest); // per-face colours, if any
    }
    return mesh;
}

// The header needs the totals before any data, so the hulls are walked once to count, then once
// for positions and once for faces. The edge count is written as 0.
void WriteOff(const std::string& path, const std::vector<Engine::MeshPtr>& hulls) {
    std::size_t vertices = 0, faces = 0;
    for (const Engine::MeshPtr& hull : hulls) {
        vertices += hull->positions.size();
        faces += hull->TriangleCount();
    }
    std::ofstream out(path);
    out << "OFF\n" << vertices << ' ' << faces << " 0\n";
    for (const Engine::MeshPtr& hull : hulls)
        for (const Engine::Vec3& p : hull->positions)
            out << fmt::format("{} {} {}\n", p.x, p.y, p.z);
    // Each hull's indices start from 0, while the file has one shared vertex list, so they are
    // shifted by the vertices of the hulls before. After a hull of 8 vertices, index 2 of the next
    // becomes 10.
    std::size_t first = 0;
    for (const Engine::MeshPtr& hull : hulls) {
        for (std::size_t t = 0; t < hull->indices.size(); t += 3)
            out << fmt::format("3 {} {} {}\n", first + hull->indices[t], first + hull->indices[t + 1],
                               first + hull->indices[t + 2]);
        first += hull->positions.size();
    }
    // A failed open leaves the stream in a failed state through all the writes, so this test also
    // catches a path that cannot be opened.
    if (!out)
        throw std::runtime_error(fmt::format("cannot write {}", path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: decompose_bench in.off out.off\n");
        return 2;
    }
    try {
        const Engine::Mesh mesh = ReadOff(argv[1]);
        // The clock runs around the decomposition alone, leaving out the parsing before it and the
        // writing after it.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<Engine::MeshPtr> hulls = Qorvex::Decomp::DecompEngine::Run(mesh, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f s, %zu hulls\n", seconds, hulls.size());
        WriteOff(argv[2], hulls);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "decompose_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
