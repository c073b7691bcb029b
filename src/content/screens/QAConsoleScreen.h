#pragma once

#include "game/Prelude.h"

class QAConsoleUI;

namespace Content {

/// The testers' console: a column of buttons that drive the ads, consent, age question and update check, their
/// status, and the log as it runs. It asks the age question when none is stored, and goes back to the menu.
QAConsoleUI& BuildQAConsoleScreen();

/// A small button in the bottom left corner that opens the console, for debug builds' menus.
void BuildQAConsoleEntry(int consoleSceneIndex);

} // namespace Content
