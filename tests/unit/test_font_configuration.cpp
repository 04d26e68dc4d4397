// The terminal's own load of the font configuration gives the fonts and the matches fontconfig's
// own start gives, having read fewer files: the same font list, and for the fonts the screens
// ask for the same file, size, hinting and antialiasing.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "app/FontConfiguration.h"

namespace {

std::string Match(FcConfig* config, const char* request) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return "no match";
  FcChar8* text = FcNameUnparse(match);
  std::string described(reinterpret_cast<const char*>(text));
  FcStrFree(text);
  FcPatternDestroy(match);
  return described;
}

// The configuration files read, the rule templates among them.
int FilesRead(FcConfig* config) {
  FcConfigFileInfoIter files;
  FcConfigFileInfoIterInit(config, &files);
  int n = 0;
  do {
    FcChar8* name = nullptr;
    FcChar8* description = nullptr;
    FcBool enabled = FcFalse;
    if (FcConfigFileInfoIterGet(config, &files, &name, &description, &enabled)) ++n;
    FcStrFree(name);
    FcStrFree(description);
  } while (FcConfigFileInfoIterNext(config, &files));
  return n;
}

int FontCount(FcConfig* config) {
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  return fonts ? fonts->nfont : -1;
}

TEST(FontConfiguration, MatchesWhatFontconfigsOwnStartGives) {
  kt::LoadFontConfiguration();
  FcConfig* loaded = FcConfigGetCurrent();
  ASSERT_NE(loaded, nullptr);
  FcConfig* own = FcInitLoadConfigAndFonts();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own, loaded);
  // The loaded configuration is the current one, and it read no templates: fewer files.
  EXPECT_GT(FilesRead(loaded), 0);
  EXPECT_LT(FilesRead(loaded), FilesRead(own));
  EXPECT_GT(FontCount(loaded), 0);
  EXPECT_EQ(FontCount(loaded), FontCount(own));
  for (const char* request :
       {"NanumBarunGothic:pixelsize=15", "NanumBarunGothic:bold:pixelsize=26",
        "NanumGothic:bold:pixelsize=10", "sans-serif:lang=ko", "monospace", "serif:italic"}) {
    SCOPED_TRACE(request);
    const std::string match = Match(loaded, request);
    EXPECT_NE(match, "no match");
    EXPECT_EQ(match, Match(own, request));
  }
  FcConfigDestroy(own);
}

}  // namespace
