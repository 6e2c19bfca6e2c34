/*
 * Checks the render command's picture export by running the built program and reading back what it
 * wrote. Each test writes a stage into its own ScratchDir and calls RunCli; the PNG is then
 * decoded with QImage and the SVG walked with QXmlStreamReader. The extension of the -o name picks
 * the format, and a name ending in .bmp must give an error and no file.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include "cli_runner.h"
#include "model/default_document.h"

namespace qex::test {
namespace {

std::string Stage() { return std::string("<name>Stage 7</name>\r\n") + kDefaultDocument + "</profile>\r\n"; }

// Forces alpha to 255, as qRgb() does, so that a comparison depends on the colour alone.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

TEST(ExportCli, SlopeColoursInPngOfAnySize) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", Stage());
    const CliResult r = RunCli({"render", stage, "-o", dir.Path("c.PNG"), "--slope-colours", "--size", "800x400"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QImage image(QString::fromStdString(dir.Path("c.PNG")));
    // An image that failed to load has size 0x0, so this must hold before any pixel is read.
    ASSERT_EQ(image.size(), QSize(800, 400));
    EXPECT_EQ(At(image, 80, 300), qRgb(112, 128, 144)); // -8 %
    EXPECT_EQ(At(image, 130, 300), qRgb(255, 140, 0));  // 6 %
    EXPECT_EQ(At(image, 300, 350), qRgb(0, 128, 0));    // flat
    // the read-outs as without the option
    EXPECT_EQ(r.out, "End-Höhe:400\nGesamte Distanz:180\nAktuelle Höhe:2000\nAktuelle Distanz:-17\n");
}

// The stage's name heads the picture; its control bytes (a NUL too) would make the SVG no XML.
TEST(ExportCli, SvgByItsExtension) {
    ScratchDir dir;
    const struct {
        std::string name;
        QString title;
    } rows[] = {
        {"Stage 7", QStringLiteral("Stage 7")},
        {std::string("St\0age\x01 <7> &\x1F\x7F\x81 \xE9", 18), QStringLiteral("Stage <7> & \u00E9")},
    };
    // The second name is built with its length, 18, because a plain literal would end at the NUL;
    // byte E9 is Latin-1 and must come out as U+00E9.
    for (const auto& row : rows) {
        const std::string stage =
            dir.Write("stage.xml", "<name>" + row.name + "</name>\r\n" + kDefaultDocument + "</profile>\r\n");
        const CliResult r =
            RunCli({"render", stage, "-o", dir.Path("c.svg"), "--slope-colours", "--size", "640x300"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        QXmlStreamReader xml(QByteArray::fromStdString(dir.Read("c.svg")));
        QString width, height, title;
        // atEnd() also turns true on a parse error, so the loop ends on broken XML and hasError()
        // below tells the two apart.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("svg")) {
                width = xml.attributes().value("width").toString();
                height = xml.attributes().value("height").toString();
            } else if (xml.name() == QLatin1String("title")) {
                title = xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(width, "640px");
        EXPECT_EQ(height, "300px");
        EXPECT_EQ(title, row.title);
    }
}

TEST(ExportCli, OtherExtensionsWriteNothing) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", Stage());
    const CliResult r = RunCli({"render", stage, "-o", dir.Path("c.bmp")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot write " + dir.Path("c.bmp") + ": the name ends in neither .png nor .svg\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.Path("c.bmp"))));
}

} // namespace
} // namespace qex::test
