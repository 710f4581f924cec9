// Level setup: clearing what the previous level left, building the grid for
// the current level record, placing its objects from their pools, and the
// per-level reset up to the opening scroll.
#include "board/BoardSetup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/Random.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"
#include "objects/BoardObject.h"
#include "objects/KindCatalogue.h"
#include "objects/TargetsPanel.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"

namespace hexpop {
namespace {

// Rows on screen on a 16:9 screen; taller screens show more.
constexpr int32_t kBaseRowsInView = 12;
constexpr float kCameraDepth = -20.0f;

// The cells one placement covers: the anchor first, then its footprint.
struct PlacementCells {
    std::array<CellXY, 7> cells{};
    int count = 0;
    const CellXY* begin() const { return cells.data(); }
    const CellXY* end() const { return cells.data() + count; }
};

PlacementCells CellsOf(OBJECT_ID kind, int32_t column, int32_t row) {
    PlacementCells out;
    out.cells[static_cast<std::size_t>(out.count++)] = {column, row};
    for (CellXY c : Footprint(kind, column, row)) out.cells[static_cast<std::size_t>(out.count++)] = c;
    return out;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a
// literal prepended to a temporary string.
std::string CellText(CellXY c) {
    std::string text(1, '(');
    text += std::to_string(c.X);
    text += ", ";
    text += std::to_string(c.Y);
    text += ')';
    return text;
}

std::string EntryText(std::size_t index, const BubbleInfo& entry, CellXY anchor) {
    std::string text = "bubbles[";
    text += std::to_string(index);
    text += "] (map id " + std::to_string(entry.id) + " at " + CellText({entry.x, entry.y}) + ", cell " +
            CellText(anchor) + ")";
    return text;
}

// The grid a level is placed on: columns x rows.
struct GridSize {
    int32_t columns = 0;
    int32_t rows = 0;
    bool Contains(CellXY c) const { return c.X >= 0 && c.X < columns && c.Y >= 0 && c.Y < rows; }
};

std::string OutsideText(std::size_t index, const BubbleInfo& entry, CellXY anchor, CellXY cell, GridSize grid) {
    return EntryText(index, entry, anchor) + " covers " + CellText(cell) + ", outside the grid of " +
           std::to_string(grid.columns) + " x " + std::to_string(grid.rows);
}

std::string CoveredText(std::size_t index, const BubbleInfo& entry, CellXY anchor, CellXY cell) {
    return EntryText(index, entry, anchor) + " covers " + CellText(cell) + ", already covered";
}

}  // namespace

std::vector<std::string> ValidateLayout(const MapInfo& map, GAME_MODE mode) {
    const bool rotating = mode == GAME_MODE::DINO_ROTATE;
    const GridSize grid = rotating ? GridSize{ROTATING_GRID_SIZE, ROTATING_GRID_SIZE}
                                   : GridSize{STANDARD_BOARD_WIDTH, Board::DEFAULT_BOARD_HEIGHT};
    const auto [dx, dy] = LayoutOffset(map, mode);
    std::vector<std::string> problems;
    std::set<std::pair<int32_t, int32_t>> covered;
    for (std::size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        if (entry.is_invalid || kind == OBJECT_ID::NONE) continue;
        const CellXY anchor{entry.x + dx, entry.y + dy};
        const PlacementCells cells = CellsOf(kind, anchor.X, anchor.Y);
        // Like setup, the first cell at fault rejects the entry, and a
        // rejected entry covers nothing.
        const auto outside = std::find_if(cells.begin(), cells.end(), [&](CellXY c) { return !grid.Contains(c); });
        if (outside != cells.end()) {
            problems.push_back(OutsideText(i, entry, anchor, *outside, grid));
            continue;
        }
        const auto taken = std::find_if(cells.begin(), cells.end(), [&](CellXY c) {
            return covered.count({c.X, c.Y}) != 0;
        });
        if (taken != cells.end()) {
            problems.push_back(CoveredText(i, entry, anchor, *taken));
            continue;
        }
        for (CellXY c : cells) covered.insert({c.X, c.Y});
    }
    return problems;
}

void Board::OnPlay(int32_t characterType, const std::vector<BOOSTER_TYPE>& preboosters) {
    perLevel.m_Preboosters = preboosters;
    Reset();
    LoadMap(characterType);
    if (hooks) hooks->HideIngameTutorial();
}

void Board::LoadMap(int32_t characterType) {
    if (!m_CurrentMapInfo) {
        DebugLog::LogError("Board: no level record to build");
        return;
    }
    const MapInfo& map = *m_CurrentMapInfo;
    SetUpTargets(map);
    SizeGrid(map);
    perLevel.startColors = StartColors(map);
    PlaceObjects(map);
    perLevel.ResetForLevel();
    StartOpening(characterType);
}

// The panel gets the thresholds and the target; the target's key sets the
// mode and the bottom wall. A key that names no mode leaves both as the
// previous level had them.
void Board::SetUpTargets(const MapInfo& map) {
    // The panel names the level being played; the highest unlocked level
    // would be wrong whenever an earlier level is replayed.
    const int32_t currentLevel = m_PlayingLevel;
    if (uiOrder) {
        uiOrder->SetScores(map.StarThresholds());
        uiOrder->Reset();
    }
    for (const auto& [key, count] : map.target_bubbles) {
        const OBJECT_ID kind = TargetToObjectid(key);
        if (uiOrder) uiOrder->Setup(kind, count, map.steps_num, currentLevel);
        if (const std::optional<GAME_MODE> mode = TargetToGameMode(key)) {
            gameMode = *mode;
            if (bottomWall) bottomWall->SetActive(gameMode == GAME_MODE::DINO_ROTATE);
        }
    }
}

// Rows in use, the rows in view and the width by mode, then the grid.
void Board::SizeGrid(const MapInfo& map) {
    boardHeightAvailable = hexpop::RowsInUse(map);
    if (gameMode == GAME_MODE::DINO_ROTATE) {
        boardWidth = boardHeightAvailable = boardHeightViewSize = ROTATING_GRID_SIZE;
    } else {
        const float screenOffset = cameraScaler ? cameraScaler->screenOffset : 0.0f;
        // The default rounding mode rounds halves to the even neighbour.
        boardHeightViewSize = static_cast<int32_t>(std::nearbyint(screenOffset * 0.5f / offsetY)) + kBaseRowsInView;
        boardWidth = STANDARD_BOARD_WIDTH;
    }
    InitBoard();
}

void Board::PlaceObjects(const MapInfo& map) {
    const auto [dx, dy] = LayoutOffset(map, gameMode);
    for (std::size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        // Drawn before the skip test so that the random sequence does not
        // depend on which entries are placed.
        const OBJECT_COLOR color = MapIdToObjectColor(entry.id, perLevel.startColors, Random::Current());
        if (entry.is_invalid || kind == OBJECT_ID::NONE) continue;
        PlaceEntry(i, entry, {entry.x + dx, entry.y + dy}, kind, color);
    }
}

// One entry from its kind's pool: refused, with a log line, when a cell it
// covers lies outside the field or is covered already.
bool Board::PlaceEntry(std::size_t index, const BubbleInfo& entry, CellXY anchor, OBJECT_ID kind, OBJECT_COLOR color) {
    // The rotating field is 31 rows deep inside a taller grid: rows below it
    // are outside the field.
    const GridSize grid{GridWidth(),
                        gameMode == GAME_MODE::DINO_ROTATE ? std::min(GridHeight(), ROTATING_GRID_SIZE) : GridHeight()};
    const PlacementCells cells = CellsOf(kind, anchor.X, anchor.Y);
    const auto outside = std::find_if(cells.begin(), cells.end(), [&](CellXY c) { return !grid.Contains(c); });
    if (outside != cells.end()) {
        DebugLog::LogError("Board: ", OutsideText(index, entry, anchor, *outside, grid), "; not placed");
        return false;
    }
    const auto taken =
        std::find_if(cells.begin(), cells.end(), [&](CellXY c) { return At(c.X, c.Y).BoardObject != nullptr; });
    if (taken != cells.end()) {
        DebugLog::LogError("Board: ", CoveredText(index, entry, anchor, *taken), "; not placed");
        return false;
    }
    const std::string& pool = KindPoolName(kind);
    Node* node = SimplePool::Spawn(pool, Vec3{At(anchor.X, anchor.Y).Position, 0.0f}, 0.0f);
    auto* obj = dynamic_cast<BoardObject*>(node);
    if (!obj) {
        if (node) {
            DebugLog::LogError("Board: pool ", pool, " holds no board objects");
            SimplePool::Despawn(node);
        }
        return false;
    }
    obj->SetParent(bubbleGroup.get(), true);
    obj->Setup(kind, color, anchor.X, anchor.Y);
    PlaceObject(obj, anchor.X, anchor.Y);
    obj->Init();
    return true;
}

// The shooting tutorial, the camera at its start, the opening scroll (or,
// on a rotating field, the pre-play popup at once), the shooter and the
// characters.
void Board::StartOpening(int32_t characterType) {
    if (gun && gun->shootTutorial) gun->shootTutorial->SetActive(m_PlayingLevel == 1);
    if (cameraScaler) {
        cameraScaler->SetPosition({0.0f, cameraStartPos - cameraScaler->screenOffset * 0.5f, kCameraDepth});
    }
    if (gameMode == GAME_MODE::DINO_ROTATE) {
        if (cameraScaler) cameraScaler->StopScroll();
        OnCameraScrollComplete();
    }
    ScrollCamera();
    if (gun) gun->SetActive(true);
    if (hooks) hooks->SetupCharacters(characterType);
}

void Board::OnCameraScrollComplete() {
    if (perLevel.firstScroll) return;
    perLevel.firstScroll = true;
    if (hooks) hooks->ShowPreplay();
}

void Board::Update(float deltaTime) {
    perLevel.timeCollectRemaining = std::max(0.0f, perLevel.timeCollectRemaining - deltaTime);
}

}  // namespace hexpop
