#include "store/end_game.h"
