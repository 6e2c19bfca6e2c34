// The smallest window in either language: the chart keeps a usable height, the text pane some
// width, and every caption on show fits its control inside the window.
#include <QAbstractButton>
#include <QLabel>

#include "window_fixture.h"

namespace qex::testing {
namespace {

constexpr int kChartHeight = 240; // [px] the least chart height
constexpr int kPaneWidth = 300;   // [px] the least text pane width

class MinimumSizeTest : public WindowTest {
protected:
    void ChooseLanguage(int index) {
        Get<QComboBox>("languageBox")->setFocus();
        QTest::keyClick(Get<QComboBox>("languageBox"), index == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(window->LanguageIndex(), index);
    }

    // The captions on show that the window's edge cuts, and the labels (and the read-out
    // panel's button) whose text needs more room than they have.
    std::vector<std::string> Cramped() {
        SettleLayouts();
        QWidget* client = window->centralWidget();
        std::vector<std::string> cramped;
        auto check = [&](QWidget* control, const QString& text, bool measured) {
            if (!control->isVisibleTo(window.get()) || text.isEmpty()) return;
            const QRect inClient(control->mapTo(client, QPoint(0, 0)), control->size());
            if ((measured && control->sizeHint().width() > control->width()) || !client->rect().contains(inClient))
                cramped.push_back(control->objectName().toStdString() + " \"" + text.toStdString() + "\" " +
                                  std::to_string(control->sizeHint().width()) + " in " + std::to_string(control->width()) +
                                  " at " + std::to_string(inClient.right()) + " of " + std::to_string(client->width()));
        };
        for (QLabel* label : client->findChildren<QLabel*>()) check(label, label->text(), !label->wordWrap());
        for (QAbstractButton* button : client->findChildren<QAbstractButton*>())
            check(button, button->text(), button->objectName() == "bt_newpoint");
        return cramped;
    }

    void ExpectRoomAtTheMinimum(const char* language) {
        SCOPED_TRACE(language);
        EXPECT_EQ(window->size(), window->minimumSize());
        EXPECT_GE(window->ChartWidget()->height(), kChartHeight);
        EXPECT_GE(window->Pane()->width(), kPaneWidth);
        auto* pages = Get<QTabWidget>("pages");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            const std::vector<std::string> cramped = Cramped();
            EXPECT_TRUE(cramped.empty()) << page << " " << cramped.front();
        }
        pages->setCurrentIndex(0);
    }
};

// Settings asking for 400 x 300 in one language, then the other language chosen in the box.
TEST_F(MinimumSizeTest, TheSmallestWindowKeepsRoomForChartPaneAndCaptions) {
    for (int first : {0, 1}) {
        WriteAll(SettingsPath(), "[main]\r\nSelLanguage=" + std::to_string(first) +
                                     "\r\nFormLeft=0\r\nFormTop=0\r\nFormWidth=400\r\nFormHeight=300\r\n");
        Start();
        ExpectRoomAtTheMinimum(first == 0 ? "German" : "English");
        ChooseLanguage(1 - first);
        SettleLayouts();
        window->resize(1, 1); // the window may have grown for the longer texts; shrink it again
        ExpectRoomAtTheMinimum(first == 0 ? "then English" : "then German");
        EXPECT_TRUE(errors.empty());
        ASSERT_TRUE(window->close());
        window.reset();
    }
}

} // namespace
} // namespace qex::testing
