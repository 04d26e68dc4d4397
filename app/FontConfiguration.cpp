#include "app/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace kt {

void LoadFontConfiguration() {
  FcConfig* config = FcConfigCreate();
  if (!config) return;
  // Quietly: on a failure fontconfig's own start reads the files again and says what is wrong.
  bool usable = FcConfigParseAndLoad(config, nullptr, FcFalse);
  if (usable) {
    // Without a cache folder fontconfig's own start adds one of its choosing; leave that to it.
    FcStrList* caches = FcConfigGetCacheDirs(config);
    usable = caches && FcStrListNext(caches) != nullptr;
    if (caches) FcStrListDone(caches);
  }
  usable = usable && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
  // The current configuration stays for the life of the program: the reference is not given
  // back (fontconfig versions differ in whether setting it current takes one of its own).
  if (!usable) FcConfigDestroy(config);
}

}  // namespace kt
