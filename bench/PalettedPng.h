#pragma once

#include "engine/render/Texture.h"

#include <filesystem>

/// Writes `picture` as an 8-bit paletted PNG of at most 256 colours chosen by median cut, which makes a rendered
/// picture several times smaller than full colour at little cost to the eye. Alpha is dropped. False when the file
/// cannot be written.
bool SavePalettedPng(const Engine::Bitmap& picture, const std::filesystem::path& file);
