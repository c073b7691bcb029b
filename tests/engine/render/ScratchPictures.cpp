#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "support/engine/RenderScene.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

TEST(ScratchPicture, LitRoom) {
    Testing::TestApp app{{.display = Engine::Display::Offscreen, .size = {1280, 720}}};
    Testing::BuildLitRoom();
    Engine::Graphics::Get().ReadScreen({0, 0, 1280, 720}).SavePng("/tmp/r/room.png");
}
