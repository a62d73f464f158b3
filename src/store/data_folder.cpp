#include "store/data_folder.h"
