#pragma once
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace ve {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

/// Text drawn from a TTF font: size in points, colour, optional outline, alignment, wrapping at a
/// maximum line width and "\n" line breaks. Content size comes from the font's metrics (headless
/// too, measured whenever text or style change); the rendered picture is made when first drawn and
/// cached until text or style change. Anchor (0.5, 0.5).
class Label : public Sprite {
public:
    /// Null when the font file cannot be found or opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment alignment = TextHAlignment::LEFT);
    ~Label() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The colour the glyphs are drawn in (the node's colour tints on top of it).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// Outline of width points in colour; width <= 0 removes it.
    void enableOutline(const Color4B& color, int width);
    void disableOutline() { enableOutline(Color4B::BLACK, 0); }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    /// The outline's width in points (0: none).
    int getOutlineWidth() const { return outlineWidth_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    /// Lines longer than this wrap at word boundaries; 0 for no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    const std::string& getFontFile() const { return fontFile_; }
    /// The number of lines after wrapping.
    int getLineCount();

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    Label() = default;
    void refresh();
    void makeTexture();
    TTF_Font* font() const;
    int outlinePixels() const;
    std::string text_, fontFile_, fontPath_;
    Size dimensions_;
    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    Size pixelSize_;
    bool hasPicture_ = false;
    float fontSize_ = 12;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineWidth_ = 0;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    float maxLineWidth_ = 0;
    int lineCount_ = 0;
    bool dirty_ = true;
};

}  // namespace ve
