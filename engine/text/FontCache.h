#pragma once
// Engine-private: opened TTF fonts shared by every label, keyed by full path and pixel size.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace ve {

/// The font at this full path opened at this pixel size (TTF_Init is done on first use);
/// null when the file is missing or not a font (said once on stderr per file, which is not tried
/// again). Fonts stay open for the process.
TTF_Font* openCachedFont(const std::string& fullPath, int pixelSize);
/// Forgets which files were not fonts, so each is tried (and reported) again; open fonts stay.
void forgetDamagedFonts();

}  // namespace ve
