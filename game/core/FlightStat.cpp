#include "game/core/FlightStat.hpp"
