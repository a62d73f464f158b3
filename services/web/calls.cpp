/*
 * Registers the account, world, statistics and directory calls on one service; the table calls
 * join only when the build finds a table_calls.h, which defines ROVAN_TABLE_CALLS.
 */
#include "web/calls.h"

#include "web/service.h"

#if __has_include("web/table_calls.h")
#include "web/table_calls.h"
#define ROVAN_TABLE_CALLS 1
#elif __has_include("game/table_calls.h")
#include "game/table_calls.h"
#define ROVAN_TABLE_CALLS 1
#endif

namespace rovan::services {

void RegisterAllCalls(Service& service) {
    RegisterAccountCalls(service);
    RegisterWorldCalls(service);
    RegisterStatCalls(service);
    RegisterDirectoryCalls(service);
#ifdef ROVAN_TABLE_CALLS
    RegisterTableCalls(service);
#endif
}

}  // namespace rovan::services
