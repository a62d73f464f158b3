#pragma once

// The modules of calls of rovan-services. Each registers its paths, its
// calls and its schema steps on the service.
//
// Paths (each is one "address" of the program's settings or directory):
//   /acc             accounts, profiles, account game records and rating
//   /acc/photo       the account photo upload (POST, session cookie)
//   /avatars/NICK.jpg  account photos (GET)
//   /world           world lists and world results
//   /stat            installation counter, likes, game statistics
//   /directory.txt   the service directory (GET)
//   /get_ip.php      the caller's public address (GET)
// The game-server table service adds its own path from its own source file:
// a table_calls.h declaring RegisterTableCalls(Service&) beside this file or in
// services/game/ is picked up by the build and registered with the others.

namespace rovan::services {

class Service;

void RegisterAccountCalls(Service& service);
void RegisterWorldCalls(Service& service);
void RegisterStatCalls(Service& service);
void RegisterDirectoryCalls(Service& service);

}  // namespace rovan::services
