/*
 * Turns a text and a pixel size into an OpenGL texture, opening one font per size on demand. Get
 * returns the cached texture or renders a new one, and marks it as used; EndFrame drops the
 * unmarked ones and clears the marks, so it must run once per frame, after the drawing. Creating,
 * releasing and destroying need the same OpenGL context to be current.
 */
#include "apps/window/text_cache.h"

#include <GL/gl.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <stdexcept>

namespace {
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 160;
}  // namespace

TextCache::TextCache(std::string fontPath) : fontPath_(std::move(fontPath)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  // Opened at once so that an unreadable font file fails here and not at the first text.
  Font(16);
}

TextCache::~TextCache() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!font) throw std::runtime_error(fontPath_ + ": cannot open the font: " + TTF_GetError());
  fonts_[pixelSize] = font;
  return font;
}

int TextCache::FitSize(const std::string& text, int pixelSize, int width) {
  if (text.empty() || width <= 0) return pixelSize;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(Font(pixelSize), text.c_str(), &w, &h) != 0 || w <= width) return pixelSize;
  // Scales in proportion: a text 200 wide at size 40 gets size 20 for a width of 100. Below the
  // minimum size it may still be too wide.
  return std::max(kMinPixels, static_cast<int>(static_cast<float>(pixelSize) * static_cast<float>(width) / static_cast<float>(w)));
}

const TextCache::Texture* TextCache::Get(const std::string& text, int pixelSize) {
  if (text.empty()) return nullptr;
  // Clamped before the key is made, so sizes beyond a limit share one texture.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto key = std::make_tuple(text, pixelSize);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.used = true;
    return &it->second;
  }
  // White glyphs: the caller tints them with the text's colour.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(Font(pixelSize), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  Texture t;
  t.width = rgba->w;
  t.height = rgba->h;
  t.used = true;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // SDL may pad its rows, so the row length is given in pixels of 4 bytes, then reset for later
  // uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  // Map entries keep their address while others come and go, so the pointer holds until EndFrame
  // erases this entry.
  return &(textures_[key] = t);
}

void TextCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    }
  }
}
