/*
 * Starts a routine that loads the scene at FirstLevelIndex.
 */
#include "game/shell/Loading.h"

#include "game/shell/SceneController.h"

void Loading::LoadSceneAsync() {
    StartRoutine(Vantro::Core::LoadScene(FirstLevelIndex));
}
