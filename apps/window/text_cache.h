#pragma once
// TextCache: texts drawn with SDL2_ttf into OpenGL textures, kept while they are drawn every
// frame. A text not drawn in a frame is released at the frame's end, so the cache holds
// only what is on screen and a changing readout (the speed) costs one texture per change.

#include <map>
#include <string>
#include <tuple>
#include "platform/engine/math.h"

typedef struct _TTF_Font TTF_Font;

class TextCache {
 public:
  // `fontPath`: a TrueType file. Throws std::runtime_error naming it when it cannot be read.
  explicit TextCache(std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Texture {
    unsigned id = 0;
    int width = 0;   // pixels
    int height = 0;
    bool used = false;  // drawn in the current frame
  };
  // The texture of `text` at `pixelSize` (rounded to whole pixels); null for an empty text.
  const Texture* Get(const std::string& text, int pixelSize);
  // Pixel size the text would need to fit `width` at `pixelSize`, never above it.
  int FitSize(const std::string& text, int pixelSize, int width);
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize);
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int>, Texture> textures_;
};
