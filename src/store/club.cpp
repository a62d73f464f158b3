#include "store/club.h"
