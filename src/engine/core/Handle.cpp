#include "engine/core/Handle.h"

namespace Engine {

std::vector<std::uint32_t> Tracked::_generations;
std::vector<std::uint32_t> Tracked::_freeSlots;

Tracked::Tracked() {
    if (_freeSlots.empty()) {
        _id.slot = std::uint32_t(_generations.size());
        _generations.push_back(1);
    } else {
        _id.slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    _id.generation = _generations[_id.slot];
}

Tracked::~Tracked() {
    ExpireHandles();
}

void Tracked::ExpireHandles() {
    if (!IsAlive(_id))
        return;
    // A slot whose generation wraps round to 0 is retired rather than risk reviving an ancient handle.
    if (++_generations[_id.slot] != 0)
        _freeSlots.push_back(_id.slot);
    _id = {};
}

} // namespace Engine
