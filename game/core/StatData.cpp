#include "game/core/StatData.hpp"
