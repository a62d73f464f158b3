#pragma once

// The game-server table service inside rovan-services: the table list, the
// server's welcome line, the seats and their registration, the tournament
// standings, places and top tens, on the path "/tables".

namespace rovan::services {

class Service;

void RegisterTableCalls(Service& service);

}  // namespace rovan::services
