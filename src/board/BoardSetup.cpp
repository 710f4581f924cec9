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
#include "objects/PoolNames.h"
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

std::string CellText(CellXY c) { return "(" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ")"; }

std::string EntryText(std::size_t index, const BubbleInfo& entry, CellXY anchor) {
    return "bubbles[" + std::to_string(index) + "] (map id " + std::to_string(entry.id) + " at " +
           CellText({entry.x, entry.y}) + ", cell " + CellText(anchor) + ")";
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
    m_Preboosters = preboosters;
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
    const int32_t moves = map.steps_num;
    // The panel names the level being played; the highest unlocked level
    // would be wrong whenever an earlier level is replayed.
    const int32_t currentLevel = m_PlayingLevel;
    if (uiOrder) {
        uiOrder->SetScores(map.StarThresholds());
        uiOrder->Reset();
    }

    // Target: the panel, then the mode and the bottom wall by kind. A key
    // that names no mode leaves both as the previous level had them.
    for (const auto& [key, count] : map.target_bubbles) {
        const OBJECT_ID kind = TargetToObjectid(key);
        if (uiOrder) uiOrder->Setup(kind, count, moves, currentLevel);
        if (const std::optional<GAME_MODE> mode = TargetToGameMode(key)) {
            gameMode = *mode;
            if (bottomWall) bottomWall->SetActive(gameMode == GAME_MODE::DINO_ROTATE);
        }
    }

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

    startColors = StartColors(map);
    const auto [dx, dy] = LayoutOffset(map, gameMode);
    // The rotating field is 31 rows deep inside a taller grid: rows below it
    // are outside the field.
    const GridSize grid{GridWidth(),
                        gameMode == GAME_MODE::DINO_ROTATE ? std::min(GridHeight(), ROTATING_GRID_SIZE) : GridHeight()};
    for (std::size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        // Drawn before the skip test so that the random sequence does not
        // depend on which entries are placed.
        const OBJECT_COLOR color = MapIdToObjectColor(entry.id, startColors, Random::Current());
        if (entry.is_invalid || kind == OBJECT_ID::NONE) continue;

        const CellXY anchor{entry.x + dx, entry.y + dy};
        const PlacementCells cells = CellsOf(kind, anchor.X, anchor.Y);
        const auto outside = std::find_if(cells.begin(), cells.end(), [&](CellXY c) { return !grid.Contains(c); });
        if (outside != cells.end()) {
            DebugLog::LogError("Board: ", OutsideText(i, entry, anchor, *outside, grid), "; not placed");
            continue;
        }
        const auto taken =
            std::find_if(cells.begin(), cells.end(), [&](CellXY c) { return At(c.X, c.Y).BoardObject != nullptr; });
        if (taken != cells.end()) {
            DebugLog::LogError("Board: ", CoveredText(i, entry, anchor, *taken), "; not placed");
            continue;
        }

        const std::string pool = BoardObjectPoolName(kind);
        Node* node = SimplePool::Spawn(pool, Vec3{At(anchor.X, anchor.Y).Position, 0.0f}, 0.0f);
        auto* obj = dynamic_cast<BoardObject*>(node);
        if (!obj) {
            if (node) {
                DebugLog::LogError("Board: pool ", pool, " holds no board objects");
                SimplePool::Despawn(node);
            }
            continue;
        }
        obj->SetParent(bubbleGroup.get(), true);
        obj->Setup(kind, color, anchor.X, anchor.Y);
        PlaceObject(obj, anchor.X, anchor.Y);
        obj->Init();
    }

    firstScroll = false;
    forceLose = false;
    comboCount = 0;
    moveLeftCount = 0;
    shootCount = 0;
    magnetCount = 0;
    ignoreColors.clear();
    timeCollectRemaining = 0;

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
    if (firstScroll) return;
    firstScroll = true;
    if (hooks) hooks->ShowPreplay();
}

void Board::Update(float deltaTime) { timeCollectRemaining = std::max(0.0f, timeCollectRemaining - deltaTime); }

}  // namespace hexpop
