#pragma once
// Text labels through SDL2_ttf: one font file, opened once per pixel size, and rendered lines kept
// as white textures (tinted when drawn). A label not drawn for a few seconds is dropped, so
// changing texts (counters, timers) do not pile up.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class TextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    // An empty or unreadable font file logs one line; labels are then not drawn.
    TextCache(SDL_Renderer* renderer, std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` at `pixelSize`, wrapped at `wrapWidth` pixels when wider, lines aligned 0 left,
    // 1 centre, 2 right. Null texture when nothing can be drawn.
    const Texture& get(const std::string& text, int pixelSize, int wrapWidth, int alignX);
    void endFrame();
    void clear();
    size_t size() const { return textures_.size(); }
    long rendered() const { return rendered_; }
    uint64_t keepFrames = 300;

    // The font to use: fonts/Andika-Bold.ttf in the data folder, else the system's copy.
    static std::string defaultFontFile(const std::string& dataDir);

private:
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::vector<char> fontBytes_;
    bool fontFailed_ = false;
    std::map<int, TTF_Font*> fonts_;
    using Key = std::tuple<std::string, int, int, int>;
    std::map<Key, Texture> textures_;
    Texture none_;
    uint64_t frame_ = 1;
    long rendered_ = 0;
};

}  // namespace engine::sdl
