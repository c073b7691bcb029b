#pragma once

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "game/Prelude.h"

#include <array>
#include <string>
#include <string_view>

namespace UI {

/// The floating name above a bot. It makes up a gamer-style name when it starts, unless it was given one.
class PlayerNickname final : public Component {
public:
    /// The base names a made-up name starts from, all equally likely.
    static const std::array<std::string_view, 120> Nicknames;
    /// Years and lucky numbers that a made-up name may end in.
    static constexpr std::array<int, 12> NumberSuffixes{2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 1999, 99, 0, 7};

    /// The tag's label; the first Text on this object or below it when unset.
    Handle<Text> textMesh;

    /// Makes up a name and shows it; nothing without a label.
    void GenerateNickname();
    /// Shows `nickname` in place of any made-up name.
    void SetNickname(const std::string& nickname);
    /// The label's text; empty without a label.
    std::string CurrentNickname() const;

    /// A base name, then 1-4 random digits (40 %), a listed number (40 %) or nothing (20 %).
    static std::string ComposeNickname(RandomGenerator& random);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool _isNicknameSet = false;
};

} // namespace UI
