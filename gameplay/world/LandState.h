#pragma once

/// State of a ground tile.
enum LAND_STATE {
    LAND_STATE_NEW = 0,   ///< every tile when it is made
    LAND_STATE_LOOP = 2,  ///< on leaving the screen it moves to the right of the other tile
};
