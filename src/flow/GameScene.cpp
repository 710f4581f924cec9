/*
 * Builds the objects of play in dependency order, joins them with plain pointers and then routes
 * each frame's input between them. The unique_ptr members own the objects; the links set on board,
 * controller and manager own nothing, which is why the destructor cuts some of them by hand. In
 * Update a touch passes from the popups to the map, the characters and last the shooter, and a
 * touch the popups take is marked on a copy of the input that the later receivers see.
 */
#include "flow/GameScene.h"

#include <utility>

#include "board/Wall.h"
#include "flow/DefaultPools.h"
#include "flow/popups/PopupIngame.h"
#include "platform/Scene.h"
#include "progress/ProgressMap.h"

namespace hexpop {
namespace {

// The camera stands at z -20, and the nodes hung under it get a local z of +20, which brings them
// back to z 0, the plane of the board.
constexpr float kCameraDepth = -20.0f;
// The target picture sits this far inside the top-left corner of the view.
constexpr float kOrderImageInset = 1.2f;

}  // namespace

GameScene::GameScene(Scene& scene, GameManager& manager_, Options options)
    : Node(scene, "GameScene"),
      manager(manager_) {
    // The defaults go in only when all three lists are empty. Wiring that fills just one list
    // keeps exactly what it set.
    if (manager.m_PoolBoardObjects.empty() && manager.m_PoolEffects.empty() && manager.m_PoolPlayerBubbles.empty()) {
        AddDefaultPools(manager, scene);
    }
    manager.PreloadPools();

    board = std::make_unique<Board>(scene);

    camera = std::make_unique<CameraScaler>(scene);
    // The fit comes before the reads of screenOffset, HalfWidth and HalfHeight below, which place
    // the camera, shooter and counters for this screen size.
    camera->FitScreen(options.screenWidth, options.screenHeight, board->tileSize);
    camera->board = board.get();
    camera->input = &input;
    camera->SetPosition({0.0f, board->cameraStartPos - camera->screenOffset * 0.5f, kCameraDepth});

    // The shooter rides with the camera, in the plane of the board.
    gun = std::make_unique<Gun>(scene, *board);
    gun->SetParent(camera.get());
    gun->SetLocalPosition({0.0f, board->gunStartPos - camera->screenOffset, -kCameraDepth});
    m_ShootTutorial = std::make_unique<Node>(scene, "shootTutorial");
    m_ShootTutorial->SetParent(gun.get());
    m_ShootTutorial->SetActive(false);
    gun->shootTutorial = m_ShootTutorial.get();
    m_SwapTutorial = std::make_unique<Node>(scene, "tutorialSwap");
    m_SwapTutorial->SetParent(gun.get());
    m_SwapTutorial->SetActive(false);
    gun->tutorialSwap = m_SwapTutorial.get();
    gun->SetActive(false);

    uiOrder = std::make_unique<UIOrder>(scene);
    m_OrderImage = std::make_unique<Node>(scene, "OrderImage");
    m_OrderImage->SetParent(camera.get());
    // Measured from the middle of the view: with a half width of 5 the picture sits at x -3.8.
    m_OrderImage->SetLocalPosition(
        {-camera->HalfWidth() + kOrderImageInset, camera->HalfHeight() - kOrderImageInset, -kCameraDepth});
    uiOrder->m_OrderImage = m_OrderImage.get();
    m_MovesCounter = std::make_unique<Node>(scene, "MovesCounter");
    m_MovesCounter->SetParent(camera.get());
    m_MovesCounter->SetLocalPosition({0.0f, camera->HalfHeight() - kOrderImageInset, -kCameraDepth});
    uiOrder->m_MovesCounter = m_MovesCounter.get();

    Walls walls = MakeWalls(scene, *board, camera.get());
    wallLeft = std::move(walls.left);
    wallRight = std::move(walls.right);
    wallTop = std::move(walls.top);
    wallBot = std::move(walls.bot);

    controller = std::make_unique<LevelController>(scene, *board);
    // The boosters come before the characters, whose constructor takes a reference to them, and
    // both are then linked into the controller made just above.
    boosters = std::make_unique<IngameBoosters>(scene, *gun, manager, powerBooster1, powerBooster2);
    controller->m_Boosters = boosters.get();
    characters = std::make_unique<CharacterManager>(scene, *board, *boosters);
    controller->m_Characters = characters.get();
    moveLeftBonus = std::make_unique<MoveLeftBonus>(scene, *board);
    controller->m_MoveLeftBonus = moveLeftBonus.get();
    playScene = std::make_unique<PlayScene>(scene, manager, *board, *controller, *uiOrder);
    playScene->Layout().SetScreen(options.screenWidth, options.screenHeight);
    characters->m_SceneControl = playScene.get();
    playScene->Ingame().m_Boosters = boosters.get();
    // The coins and boosters won fly over the view, from its middle to the
    // canvas's coin counter and Play button.
    flyerTargets = std::make_unique<FlyerTargets>(scene, *camera, *playScene);
    // The manager may outlive this scene, so these three borrowed pointers are taken back in the
    // destructor.
    manager.m_SceneObject = camera.get();
    manager.m_CoinBar = &flyerTargets->Coins();
    manager.m_PlayButton = &flyerTargets->Play();

    board->gun = gun.get();
    board->uiOrder = uiOrder.get();
    board->cameraScaler = camera.get();
    board->hooks = controller.get();
    board->bottomWall = wallBot.get();
    board->m_PowerBooster1 = &powerBooster1;
    board->m_PowerBooster2 = &powerBooster2;
    // Between levels the shooter is empty and inactive.
    board->onReset = [g = gun.get()] {
        g->Reset();
        g->SetActive(false);
    };
}

GameScene::~GameScene() {
    // Each pointer is cleared only if it is still this scene's, so targets set by someone else
    // stay. The comparisons need flyerTargets, hence its reset comes after them.
    if (manager.m_SceneObject == camera.get()) manager.m_SceneObject = nullptr;
    if (manager.m_CoinBar == &flyerTargets->Coins()) manager.m_CoinBar = nullptr;
    if (manager.m_PlayButton == &flyerTargets->Play()) manager.m_PlayButton = nullptr;
    // The targets hold a reference to the play scene and so go before it.
    flyerTargets.reset();
    playScene.reset();
    // The board is declared before the gun and the controller and is therefore destroyed after
    // them. Without these two lines it would still hold a callback and hooks into destroyed
    // objects.
    if (board) {
        board->onReset = nullptr;
        board->hooks = nullptr;
    }
}

void GameScene::Update(float deltaTime) {
    // A copy, so the mark set on the next line lasts for this frame only and `input` keeps what
    // the backend wrote.
    InputState frame = input;
    if (playScene->Started() && playScene->HandleInput(frame)) frame.uiHasSelection = true;
    // The map hears what the popups left, while it is the screen and no
    // popup lies over it (the menu bar alone is open).
    if (ProgressMap* map = playScene->progressMap) {
        const bool onMap = playScene->Started() && playScene->GetScreen() == PlayScene::Screen::Map &&
                           playScene->OpenCount() == 1 && !playScene->IsTouchBlocked();
        // Off the map it gets an empty input rather than none, so the last touch does not linger
        // there.
        map->m_Input = onMap ? frame : InputState{};
    }
    if (!gun->ActiveInHierarchy()) return;
    const Vec2 world = camera->ScreenToWorld(frame.screenPosition);
    if (OpenPopupCount() == 1 && !frame.uiHasSelection) {
        // IsLooking is asked before the gun handles this frame, so the characters judge a press or
        // release by the aiming state left from earlier.
        if (frame.phase == TouchPhase::Began) characters->OnPress(world, controller->Level(), gun->IsLooking());
        if (frame.phase == TouchPhase::Ended) characters->OnRelease(world, controller->Level(), gun->IsLooking());
    }
    gun->HandleInput(frame, world, OpenPopupCount(), deltaTime);
}

// Until the play scene has started, the controller's own popup list is what counts.
std::size_t GameScene::OpenPopupCount() const {
    return playScene->Started() ? playScene->OpenCount() : controller->Popups().size();
}

}  // namespace hexpop
