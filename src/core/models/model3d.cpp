/*
 * Counts, measures and stores a model's triangles. Readers widen Extent point by point as they
 * read, while PlacedExtent walks every part afresh through its placement and then the common
 * offset. AddPart wraps each triangle list in a shared, immutable vector.
 */
#include "models/model3d.h"

#include <algorithm>
#include <cmath>

namespace lumora {

bool Model3D::Empty() const
{
    return TriangleCount() == 0;
}

size_t Model3D::TriangleCount() const
{
    size_t n = 0;
    for (const ModelPart& part : Parts)
        n += part.TriangleCount();
    return n;
}

void Model3D::MeasureExtent(const Vec3& p)
{
    // Extent only grows: after (1,-3,2) and then (0.5,0,-4) it is 4.
    Extent =
        std::max({Extent, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
}

double Model3D::PlacedExtent() const
{
    double extent = 0;
    for (const ModelPart& part : Parts) {
        if (!part.Triangles)
            continue;
        for (const Triangle& t : *part.Triangles)
            for (const Vec3& corner : t.v) {
                // Placement first, then the offset, in the same order as drawing.
                const Vec3 p = part.Placement.Transform(corner);
                extent = std::max({extent, std::fabs(double(p.x + Offset.x)),
                                   std::fabs(double(p.y + Offset.y)),
                                   std::fabs(double(p.z + Offset.z))});
            }
    }
    return extent;
}

void Model3D::AddPart(std::vector<Triangle> triangles, const Matrix4& placement)
{
    ModelPart part;
    part.Triangles = std::make_shared<const std::vector<Triangle>>(std::move(triangles));
    part.Placement = placement;
    Parts.push_back(std::move(part));
}

} // namespace lumora
