#pragma once
// The four fixed scene names of the game and their loads.
namespace minicade::SceneLoader {

void LoadMainMenu();  // "Menu"
void LoadLevel();     // "Level"
void LoadGameOver();  // "GameOver"
void LoadWin();       // "Win"

}  // namespace minicade::SceneLoader
