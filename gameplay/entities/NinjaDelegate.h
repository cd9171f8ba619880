#pragma once
// The listeners a character reports to (declared with the other shared interfaces in util/).
#include "util/EnemyDelegate.h"
#include "util/NinjaDelegate.h"
