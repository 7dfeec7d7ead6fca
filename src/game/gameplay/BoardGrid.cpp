/*
 * Answers the questions merging asks of the cells: where a shot stops, which blocks must fly up
 * and which neighbours are equal. GetAroundPoints and GetLandingNeighbours also run ExecuteItem on
 * the blocks they pick, so they are not plain lookups; CheckAroundBlocksCanMerge tests equality
 * without touching items. The cells hold bare pointers, and nothing here returns a block to the
 * pool.
 */
#include "game/gameplay/BoardGrid.h"

#include <algorithm>
#include "game/gameplay/BlockController.h"

namespace Vexbrook {

bool BoardGrid::SameId(Point p, int id) const {
    BlockController* b = Contains(p) ? Get(p) : nullptr;
    return b && b->Id() == id;
}

int BoardGrid::GetTargetRow(int column, int start) const {
    // With rows 4 to 6 filled and start 0 the scan stops at row 4 and gives 3; an empty column
    // gives 6.
    for (int row = start; row < Height; ++row)
        if (Get(column, row)) return row - 1;
    return Height - 1;
}

std::vector<Point> BoardGrid::GetListDropPoints(Point cell) const {
    std::vector<Point> out;
    AddDropPoints(cell, out);
    return out;
}

void BoardGrid::AddDropPoints(Point cell, std::vector<Point>& out) const {
    for (int row = cell.y - 1; row >= 0 && Get(cell.x, row); --row) out.push_back({cell.x, row});
}

BoardGrid::Around BoardGrid::GetAroundPoints(Point centre, const std::vector<Point>& centroids) const {
    Around around;
    GetAroundPoints(centre, centroids, around);
    return around;
}

void BoardGrid::GetAroundPoints(Point centre, const std::vector<Point>& centroids, Around& out) const {
    out.points.clear();
    out.upperFree = true;
    // The centre must hold a block, for its id is read unchecked.
    int id = Get(centre)->Id();
    const Point steps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (Point step : steps) {
        Point p = centre + step;
        if (!SameId(p, id) || std::find(centroids.begin(), centroids.end(), p) != centroids.end()) continue;
        Get(p)->ExecuteItem();
        out.points.push_back(p);
        if (step.y == 1) out.upperFree = false;
    }
}

BoardGrid::Around BoardGrid::GetLandingNeighbours(Point p) const {
    Around around;
    GetLandingNeighbours(p, around);
    return around;
}

void BoardGrid::GetLandingNeighbours(Point p, Around& out) const {
    out.points.clear();
    out.upperFree = true;
    int id = Get(p)->Id();
    const Point steps[] = {{0, 1}, {-1, 0}, {1, 0}};
    for (Point step : steps) {
        Point q = p + step;
        if (!SameId(q, id)) continue;
        Get(q)->ExecuteItem();
        out.points.push_back(q);
        if (step.y == 1) out.upperFree = false;
    }
}

bool BoardGrid::CheckAroundBlocksCanMerge(Point p, int id) const {
    return SameId(p + Point{-1, 0}, id) || SameId(p + Point{1, 0}, id) || SameId(p + Point{0, 1}, id);
}

std::vector<Point>& BoardGrid::AddAndOrderListPoints(std::vector<Point>& list,
                                                     const std::vector<Point>& added) {
    for (Point p : added) AddAndOrderPoint(list, p);
    return list;
}

void BoardGrid::AddAndOrderPoint(std::vector<Point>& list, Point p) {
    list.push_back(p);
    // p moves to its place and the lower cells of its column shift back one slot: rows 5, 3, 2
    // plus 4 become 5, 4, 3, 2. Cells of other columns keep their slots.
    for (size_t j = 0; j + 1 < list.size(); ++j)
        if (list[j].x == p.x && list[j].y < p.y) std::swap(list[j], list.back());
}

}  // namespace Vexbrook
