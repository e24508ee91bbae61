// The drawing surface of the report layout: a printer page, a preview image, a PDF page
// or a recording used by tests. Coordinates are page pixels; text is placed by the top
// of its character cell.
#pragma once

#include <string>

namespace vessaro {

struct ReportFontStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFontStyle&) const = default;
};

/** A font as the layout asks for it: a family, a character-cell height in pixels and a style. */
struct ReportFont
{
    std::string name;
    int height = 0;
    ReportFontStyle style;
    bool operator==(const ReportFont&) const = default;
};

class ReportCanvas
{
public:
    virtual ~ReportCanvas() = default;
    /** Width in pixels of text drawn in font. */
    virtual int TextWidth(const ReportFont& font, const std::string& text) = 0;
    /** Draws text with the top left of its first character cell at (x, y). */
    virtual void DrawText(const ReportFont& font, int x, int y, const std::string& text) = 0;
    /** Draws a black outline one pixel wide around the rectangle. */
    virtual void DrawFrame(int left, int top, int right, int bottom) = 0;
    /** Natural size of a picture named by an id the canvas knows; false when unknown. */
    virtual bool PictureSize(const std::string& id, int& width, int& height) = 0;
    /** Stretches the picture into the rectangle. */
    virtual void DrawPicture(const std::string& id, int left, int top, int width, int height) = 0;
};

} // namespace vessaro
