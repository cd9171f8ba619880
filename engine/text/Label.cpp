#include "engine/text/Label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/text/FontCache.h"
#include "engine/render/Texture2D.h"

namespace ve {

namespace {

float contentScale() {
    float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// Splits one paragraph into lines no wider than maxWidth pixels, breaking at spaces; a single
/// word wider than that keeps a line of its own.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', start);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(start, space - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(font, candidate) > maxWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = space + 1;
    }
    out.push_back(line);
}

/// Draws src (RGBA) over dst at (x, y) with straight-alpha "over" blending.
void blendOver(PixelBuffer& dst, SDL_Surface* src, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        const auto* s = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col, s += 4) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width || s[3] == 0) continue;
            uint8_t* d = &dst.rgba[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            float sa = s[3] / 255.f, da = d[3] / 255.f;
            float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_FreeSurface(rgba);
}

void renderLine(PixelBuffer& canvas, TTF_Font* font, const std::string& text, const Color4B& color, int x, int y) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) return;
    blendOver(canvas, surface, x, y);
    SDL_FreeSurface(surface);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment alignment) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::~Label() = default;

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment alignment) {
    if (!Sprite::init()) return false;
    fontPath_ = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fontPath_.empty() || fontSize <= 0) return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    maxLineWidth_ = dimensions.width > 0 ? dimensions.width : 0;
    if (!font()) return false;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
    dirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    refresh();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    refresh();
}

void Label::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    refresh();
}

int Label::getLineCount() { return lineCount_; }

TTF_Font* Label::font() const {
    return openCachedFont(fontPath_, std::max(1, static_cast<int>(std::lround(fontSize_ * contentScale()))));
}

int Label::outlinePixels() const {
    return outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * contentScale()))) : 0;
}

/// Lays the text out in pixels from the font's metrics and sets the content size in points.
void Label::refresh() {
    dirty_ = true;
    lines_.clear();
    lineWidths_.clear();
    TTF_Font* ttf = font();
    float scale = contentScale();
    if (!ttf) {
        pixelSize_ = Size::ZERO;
        setContentSize(Size::ZERO);
        return;
    }
    TTF_SetFontOutline(ttf, 0);
    int maxWidth = static_cast<int>(std::lround(maxLineWidth_ * scale));
    if (!text_.empty()) {
        std::size_t start = 0;
        while (true) {
            std::size_t end = text_.find('\n', start);
            wrapParagraph(ttf, text_.substr(start, end == std::string::npos ? std::string::npos : end - start),
                          maxWidth, lines_);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    int widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(textWidth(ttf, line));
        widest = std::max(widest, lineWidths_.back());
    }
    lineCount_ = static_cast<int>(lines_.size());
    int outline = outlinePixels();
    float width = dimensions_.width > 0 ? std::lround(dimensions_.width * scale) : (widest ? widest + 2 * outline : 0);
    float height = lines_.empty() ? 0 : (lineCount_ - 1) * TTF_FontLineSkip(ttf) + TTF_FontHeight(ttf) + 2 * outline;
    if (dimensions_.height > 0) height = std::lround(dimensions_.height * scale);
    pixelSize_ = Size(width, height);
    setContentSize(Size(width / scale, height / scale));
}

/// Renders the laid-out lines (outline first, then the fill) into a texture of the content size.
void Label::makeTexture() {
    dirty_ = false;
    TTF_Font* ttf = font();
    PixelBuffer canvas;
    canvas.width = static_cast<int>(pixelSize_.width);
    canvas.height = static_cast<int>(pixelSize_.height);
    if (!ttf || canvas.width <= 0 || canvas.height <= 0) {
        hasPicture_ = false;
        return;
    }
    canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
    int outline = outlinePixels();
    int inner = canvas.width - 2 * outline;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        int free = inner - lineWidths_[i];
        int x = alignment_ == TextHAlignment::LEFT ? 0 : alignment_ == TextHAlignment::CENTER ? free / 2 : free;
        int y = static_cast<int>(i) * TTF_FontLineSkip(ttf);
        if (outline > 0) {
            TTF_SetFontOutline(ttf, outline);
            renderLine(canvas, ttf, lines_[i], outlineColor_, x, y);
            TTF_SetFontOutline(ttf, 0);
        }
        renderLine(canvas, ttf, lines_[i], textColor_, x + outline, y + outline);
    }
    Texture2D* texture = Texture2D::createWithPixels(std::move(canvas));
    hasPicture_ = texture != nullptr;
    if (!texture) return;
    Size size = getContentSize();
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, size));
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (dirty_) makeTexture();
    if (hasPicture_) Sprite::draw(renderer, toWorld);
}

}  // namespace ve
