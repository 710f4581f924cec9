// The shipped play scene, built in code: camera with the shooter, walls,
// board, targets panel, level controller, game manager and every pool, with
// the scene values of the default scene. The sim, the tests and the SDL
// game all build it; the backend supplies the scene, input and screen size.
#pragma once

#include <memory>

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "flow/CharacterManager.h"
#include "flow/FlyerTargets.h"
#include "flow/GameManager.h"
#include "flow/IngameBoosters.h"
#include "flow/LevelController.h"
#include "flow/MoveLeftBonus.h"
#include "flow/PlayScene.h"
#include "flow/PowerBooster.h"
#include "flow/UIOrder.h"
#include "platform/Input.h"
#include "shooting/Gun.h"

namespace hexpop {

class GameScene : public Node {
public:
    struct Options {
        float screenWidth = 1080;
        float screenHeight = 1920;
    };

    // Builds every object and preloads the manager's pool lists, filling
    // them with the default pools when the manager has none (GameManager::
    // Start runs the bundle, lives and profile part when the wiring calls
    // it). The shooter starts inactive; level setup activates it.
    GameScene(Scene& scene, GameManager& manager, Options options);
    ~GameScene() override;

    // The frame's input to the popups (once the play scene has started),
    // then, on the home screen with only the menu bar open, what they left
    // to the level map; then to the character and its pet, then to the
    // shooter, which ignores
    // a touch the popups took and aims only while exactly one popup is
    // open (so a press the shooter aims with never selects the pet). Made
    // before every other object of the scene, so it runs before their
    // updates; the camera takes its step from `input` in its own LateUpdate.
    void Update(float deltaTime) override;
    // Popups open now, as the shooter counts them.
    std::size_t OpenPopupCount() const;

    InputState input;
    std::unique_ptr<CameraScaler> camera;
    std::unique_ptr<Board> board;
    std::unique_ptr<Gun> gun;
    std::unique_ptr<UIOrder> uiOrder;
    std::unique_ptr<LevelController> controller;
    std::unique_ptr<PlayScene> playScene;
    std::unique_ptr<Node> wallLeft, wallRight, wallTop, wallBot;
    PowerBooster powerBooster1, powerBooster2;
    std::unique_ptr<IngameBoosters> boosters;
    std::unique_ptr<CharacterManager> characters;
    std::unique_ptr<MoveLeftBonus> moveLeftBonus;
    std::unique_ptr<FlyerTargets> flyerTargets;
    GameManager& manager;

private:
    std::unique_ptr<Node> m_ShootTutorial;
    std::unique_ptr<Node> m_SwapTutorial;
    std::unique_ptr<Node> m_OrderImage;
    std::unique_ptr<Node> m_MovesCounter;
};

}  // namespace hexpop
