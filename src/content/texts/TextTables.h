#pragma once

namespace Content {

/// Gives the text system the game's English and Russian tables, once per run; the platform's language picks one.
void AddTextTables();

} // namespace Content
