// The overlay page: the picture under the chart, its fields, its arrows and its dialog.
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include "window_fixture.h"

namespace qex::testing {
namespace {

const QColor kPicture(0, 0, 255);

class OverlayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(kPicture);
        ASSERT_TRUE(picture.save(QString::fromStdString(Path("picture.bmp")), "BMP"));
        StartAtDesignSize();
        window->Prompts.openPicture = [this](QWidget*, const QString&, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
    }

    // A row of the chart between the profile's base line and the km labels: only the
    // background shows there.
    QColor At(int x) const { return window->Chart().Image1().pixelColor(x, 400 - 22); }

    template <typename Field>
    void Retype(Field* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void ChoosePicture() {
        chosenFiles = {QString::fromStdString(Path("picture.bmp"))};
        QTest::mouseClick(Get<QToolButton>("choosePictureButton"), Qt::LeftButton);
    }
};

TEST_F(OverlayTest, ThePictureFollowsTheCheckBoxAndTheFields) {
    ChoosePicture();
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), Path("picture.bmp"));
    EXPECT_EQ(At(60), QColor(Qt::white)) << "drawn only while the box is checked";

    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    EXPECT_TRUE(window->Chart().Overlay().enabled);
    EXPECT_EQ(At(60), kPicture);
    EXPECT_EQ(At(45), QColor(Qt::white));
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 180") << "the profile is drawn over it";

    // Cut X moves the picture left; each keystroke rebuilds.
    auto* cutX = Get<QSpinBox>("overlayCutX");
    Retype(cutX, "10");
    EXPECT_EQ(At(45), kPicture);
    EXPECT_EQ(At(245), QColor(Qt::white));

    // The arrows step the value, which rebuilds like typing.
    QTest::keyClick(cutX, Qt::Key_Up);
    EXPECT_EQ(cutX->text(), "11");
    EXPECT_EQ(At(239), QColor(Qt::white));
    EXPECT_EQ(At(238), kPicture);

    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    EXPECT_FALSE(window->Chart().Overlay().enabled);
    EXPECT_EQ(At(60), QColor(Qt::white));
    EXPECT_TRUE(errors.empty());
}

// Typing into a number field shows no error box: a text that does not convert (yet) marks the
// field, with the conversion message as its tooltip, and the picture keeps the last good value.
// The stretch fields take a decimal comma.
TEST_F(OverlayTest, ATextBeingTypedMarksItsFieldAndKeepsTheLastGoodValue) {
    ChoosePicture();
    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    ASSERT_EQ(At(249), kPicture);
    ASSERT_EQ(At(250), QColor(Qt::white));
    const struct {
        const char* field;
        const char* typed;   // after the field was emptied
        std::string message; // shown beside the field and as its tooltip; empty: not marked
        int pictureEnd;      // first column right of the picture
    } cases[] = {
        {"overlayStretchX", "0,5", "", 150},
        {"overlayStretchX", "-", "'-' is not a valid floating point value", 150},
        {"overlayStretchX", "1.5", "", 350},
        {"overlayStretchY", "1,2,", "'1,2,' is not a valid floating point value", 350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = Get<QLineEdit>(c.field);
        QLabel* beside = Get<QLabel>((c.field + std::string("Error")).c_str());
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_FALSE(field->toolTip().isEmpty()) << "an empty field is marked";
        EXPECT_TRUE(beside->isVisibleTo(Get<QWidget>("overlayPage")));
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->toolTip().toStdString(), c.message);
        EXPECT_EQ(beside->isVisibleTo(Get<QWidget>("overlayPage")), !c.message.empty());
        EXPECT_EQ(beside->text().toStdString(), c.message);
        EXPECT_EQ(At(c.pictureEnd - 2), kPicture); // a grid line may stand on the last column
        EXPECT_EQ(At(c.pictureEnd), QColor(Qt::white));
        EXPECT_EQ(field->text(), c.typed) << "the field keeps what was typed";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The path starts empty and the page says that no picture is loaded until one is.
TEST_F(OverlayTest, ThePictureDialogAndThePathField) {
    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    ASSERT_EQ(At(60), QColor(Qt::white));
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text(), "");
    QLabel* note = Get<QLabel>("noPictureNote");
    EXPECT_TRUE(note->isVisibleTo(Get<QWidget>("overlayPage")));
    EXPECT_EQ(note->text(), "No overlay picture is loaded");

    QTest::mouseClick(Get<QToolButton>("choosePictureButton"), Qt::LeftButton); // cancelled
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text(), "");
    EXPECT_TRUE(note->isVisibleTo(Get<QWidget>("overlayPage")));

    ChoosePicture();
    EXPECT_EQ(At(60), kPicture);
    EXPECT_FALSE(note->isVisibleTo(Get<QWidget>("overlayPage")));

    // A path being typed that names no file keeps the last picture; one that names a file
    // rebuilds with it.
    Get<QLineEdit>("picturePathField")->setFocus();
    Get<QLineEdit>("picturePathField")->end(false);
    QTest::keyClick(Get<QLineEdit>("picturePathField"), Qt::Key_Backspace);
    EXPECT_EQ(At(60), kPicture);
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(Path("red.bmp")), "BMP"));
    Retype(Get<QLineEdit>("picturePathField"), Path("red.bmp").c_str());
    EXPECT_EQ(At(60), QColor(Qt::red));
    EXPECT_TRUE(errors.empty());
}

// A picture in a format the loader refuses ends the click with one error box naming it; the
// chart keeps its read-outs and goes on redrawing.
TEST_F(OverlayTest, ARefusedPictureShowsOneErrorBox) {
    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(kPicture);
    const std::string path = Path("picture.ppm");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PPM"));
    chosenFiles = {QString::fromStdString(path)};
    QTest::mouseClick(Get<QToolButton>("choosePictureButton"), Qt::LeftButton);
    EXPECT_EQ(errors,
              std::vector<std::string>{"Cannot read the picture '" + path + "': not a BMP, PNG or JPEG picture"});
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), path);
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 180");
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: 100");
    EXPECT_EQ(window->Chart().Image1().pixelColor(350, 10), QColor(128, 0, 0));
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace qex::testing
