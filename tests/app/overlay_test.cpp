// The overlay page: the picture under the chart, its fields, its arrows and its dialog.
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include "app/up_down.h"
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

    void Retype(QLineEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void ChoosePicture() {
        chosenFiles = {QString::fromStdString(Path("picture.bmp"))};
        QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
    }
};

TEST_F(OverlayTest, ThePictureFollowsTheCheckBoxAndTheFields) {
    ChoosePicture();
    EXPECT_EQ(window->Edit5->text().toStdString(), Path("picture.bmp"));
    EXPECT_EQ(At(60), QColor(Qt::white)) << "drawn only while the box is checked";

    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(window->Chart().Overlay().enabled);
    EXPECT_EQ(At(60), kPicture);
    EXPECT_EQ(At(45), QColor(Qt::white));
    EXPECT_EQ(Text(window->Label2), "Total distance: 180") << "the profile is drawn over it";

    // Cut X moves the picture left; each keystroke rebuilds.
    Retype(window->ed_cutx, "10");
    EXPECT_EQ(At(45), kPicture);
    EXPECT_EQ(At(245), QColor(Qt::white));

    // The arrows write their position into the field, which rebuilds like typing.
    auto* up = window->UpDown1->findChildren<QToolButton*>().front();
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(window->ed_cutx->text(), "11");
    EXPECT_EQ(At(239), QColor(Qt::white));
    EXPECT_EQ(At(238), kPicture);

    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(window->Chart().Overlay().enabled);
    EXPECT_EQ(At(60), QColor(Qt::white));
    EXPECT_TRUE(errors.empty());
}

// Typing into a number field shows no error box: a text that does not convert (yet) marks the
// field, with the conversion message as its tooltip, and the picture keeps the last good value.
// The stretch fields take a decimal comma.
TEST_F(OverlayTest, ATextBeingTypedMarksItsFieldAndKeepsTheLastGoodValue) {
    ChoosePicture();
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    ASSERT_EQ(At(249), kPicture);
    ASSERT_EQ(At(250), QColor(Qt::white));
    const struct {
        QLineEdit* field;
        const char* typed;   // after the field was emptied
        std::string message; // tooltip afterwards; empty: not marked
        int pictureEnd;      // first column right of the picture
    } cases[] = {
        {window->ed_StretchX, "0,5", "", 150},
        {window->ed_StretchX, "-", "'-' is not a valid floating point value", 150},
        {window->ed_StretchX, "1.5", "", 350},
        {window->ed_cutx, "-", "'-' is not a valid integer value", 350},
        {window->ed_cutx, "10", "", 335},
        {window->ed_YOffset, "+", "'+' is not a valid integer value", 335},
        {window->ed_StretchY, "1,2,", "'1,2,' is not a valid floating point value", 335},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.field->setFocus();
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_Backspace);
        EXPECT_FALSE(c.field->toolTip().isEmpty()) << "an empty field is marked";
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->toolTip().toStdString(), c.message);
        EXPECT_EQ(c.field->styleSheet().isEmpty(), c.message.empty());
        EXPECT_EQ(At(c.pictureEnd - 2), kPicture); // a grid line may stand on the last column
        EXPECT_EQ(At(c.pictureEnd), QColor(Qt::white));
        EXPECT_EQ(c.field->text(), c.typed) << "the field keeps what was typed";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OverlayTest, ThePictureDialogAndThePathField) {
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    ASSERT_EQ(At(60), QColor(Qt::white)) << "no picture at the design path";

    QTest::mouseClick(window->SpeedButton4, Qt::LeftButton); // cancelled
    EXPECT_EQ(window->Edit5->text(), "D:\\Clipboard01.bmp");

    ChoosePicture();
    EXPECT_EQ(At(60), kPicture);

    // A path being typed that names no file keeps the last picture; one that names a file
    // rebuilds with it.
    window->Edit5->setFocus();
    window->Edit5->end(false);
    QTest::keyClick(window->Edit5, Qt::Key_Backspace);
    EXPECT_EQ(At(60), kPicture);
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(Path("red.bmp")), "BMP"));
    Retype(window->Edit5, Path("red.bmp").c_str());
    EXPECT_EQ(At(60), QColor(Qt::red));
    EXPECT_TRUE(errors.empty());
}

// A picture in a format the loader refuses ends the click with one error box naming it; the
// chart keeps its read-outs and goes on redrawing.
TEST_F(OverlayTest, ARefusedPictureShowsOneErrorBox) {
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(kPicture);
    const std::string path = Path("picture.ppm");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PPM"));
    chosenFiles = {QString::fromStdString(path)};
    QTest::mouseClick(window->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(errors,
              std::vector<std::string>{"Cannot read the picture '" + path + "': not a BMP, PNG or JPEG picture"});
    EXPECT_EQ(window->Edit5->text().toStdString(), path);
    EXPECT_EQ(Text(window->Label2), "Total distance: 180");
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {350, 100});
    EXPECT_EQ(Text(window->Label7), "Current distance: 100");
    EXPECT_EQ(window->Chart().Image1().pixelColor(350, 10), QColor(128, 0, 0));
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace qex::testing
