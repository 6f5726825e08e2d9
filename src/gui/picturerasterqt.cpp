/*
 * Registers a callback that draws a picture over a solid background in an off-screen image and
 * returns its pixels row by row from the top, or an empty vector when the size is not positive or
 * the drawing fails.
 */
#include "gui/picturerasterqt.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/printpainterqt.h"
#include "platform/forms/controls.h"

namespace gui {

void installpictureraster() {
    platform::setpicturerasterizer([](const std::string& contents, int width, int height, uint32_t background) {
        std::vector<uint32_t> pixels;
        if (width <= 0 || height <= 0) return pixels;
        QImage image(width, height, QImage::Format_RGB32);
        // Red is the low byte: 0x0000FF fills with red.
        image.fill(QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
        bool drawn = false;
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&image);
            drawn = drawpicture(painter, contents, QRectF(0, 0, width, height));
        }
        if (!drawn) return pixels;
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // Swaps red and blue and drops alpha: QRgb 0xFF102030 becomes 0x302010.
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<uint32_t>(qRed(row[x])) | static_cast<uint32_t>(qGreen(row[x])) << 8 |
                                 static_cast<uint32_t>(qBlue(row[x])) << 16);
        }
        return pixels;
    });
}

}  // namespace gui
