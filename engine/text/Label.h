#pragma once
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace ve {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

/// Text drawn from a TTF font: size in points, colour, optional outline, alignment, wrapping at a
/// maximum line width and "\n" line breaks. Content size comes from the font's metrics at the
/// art's scale (headless too, measured whenever text or style change). The picture is rasterised
/// when first drawn, at the frame pixels per point the label is shown at (pixel density, fit to
/// the window, the nodes' scales), so its glyphs land on the frame's pixels 1:1; it is kept until
/// text or style change, or that scale changes and holds for two frames. Anchor (0.5, 0.5).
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
    /// Frame pixels per point the picture was last rasterised at (0 before the first draw).
    float getPictureScale() const { return pictureScale_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    Label() = default;
    void refresh();
    void makeTexture(float scale);
    std::vector<int> lineWidthsAt(TTF_Font* ttf, float ratio) const;
    float pictureScaleFor(const Renderer& renderer, const AffineTransform& toWorld) const;
    TTF_Font* fontAt(float scale) const;
    int outlinePixelsAt(float scale) const;
    std::string text_, fontFile_, fontPath_;
    Size dimensions_;
    std::vector<std::string> lines_;
    std::vector<int> lineWidths_;
    Size pixelSize_;         ///< the laid-out text at layoutScale_
    float layoutScale_ = 1;  ///< the content scale factor the layout was made at
    float pictureScale_ = 0;
    float askedScale_ = 0;  ///< the scale the last draw asked for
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
