// Build tool: renders the program's SVG icon into square PNGs for the desktop's icon theme.
// Usage: qex-render-icon ICON.svg OUTDIR SIZE... (writes OUTDIR/SIZExSIZE.png)
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Program name, icon, folder and at least one size. Exit code 2 means a wrong argument, 1 a
    // file that cannot be read or written.
    if (argc < 4) {
        std::fputs("usage: qex-render-icon ICON.svg OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG picture\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text without a leading number, so "abc" is refused while "48px" counts
        // as 48. Pictures written for earlier sizes stay.
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "%s: not a size in pixels\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the icon draws
        // nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // One arg fills both %2 places: size 48 gives 48x48.png.
        const QString out = QString("%1/%2x%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "%s: cannot write the picture\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
