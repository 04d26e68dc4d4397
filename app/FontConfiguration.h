#pragma once
// The font configuration, loaded before Qt's font database first asks fontconfig for it.

namespace kt {

// Loads the system's font configuration (fonts.conf with everything it includes) and its font
// list and makes it fontconfig's current one, as fontconfig's own start does, but without
// reading the rule templates of conf.avail: fontconfig parses those only to describe them to
// configuration tools and never applies them, and they were a third of the terminal's font
// start-up. Call it before QApplication. When the configuration cannot be read, names no cache
// folder or gives no font list, nothing is changed: fontconfig then starts itself when first
// used, with its own fallbacks and warnings, as before.
void LoadFontConfiguration();

}  // namespace kt
