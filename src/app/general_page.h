// The General page: the stage file (load, save, the path box and its folder list, recent
// stages), the language, the chart options, the GPS import, the picture export and the about box.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace qex {

class GeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPage(QWidget* parent = nullptr);

    QString PathText() const;
    // Sets the path box's text; raises no signal of the page.
    void SetPathText(const QString& text);
    // The folder list under the path box; the text and the caret in the box stay as they are.
    void SetFolderList(const std::vector<std::string>& entries, int selected);
    int FolderListIndex() const;
    void SetFolderListIndex(int index);
    // The recent stages offered by the Load button's arrow, newest first.
    void SetRecentStages(const std::vector<std::string>& paths);
    // The language box's entries and its selection (-1: none); raises no signal.
    void SetLanguages(const std::vector<std::string>& names, int selected);

    bool ShowCheckpoints() const;
    bool SlopeColours() const;
    bool FitChart() const;
    // The check boxes from the settings; raises no signal.
    void SetOptions(bool showCheckpoints, bool slopeColours, bool fitChart);

signals:
    void LoadClicked();
    void SaveClicked();
    void SaveAsClicked();
    void OpenStageClicked();
    void StepClicked(int step); // +1 the next stage of the folder list, -1 the previous one
    void PathEdited();          // the user typed in the path box
    void PathChosen(int index); // the user picked an entry of the folder list
    void RecentChosen(const std::string& path);
    void LanguageChosen(int index);
    void ShowCheckpointsToggled();
    void SlopeColoursToggled();
    void FitChartToggled();
    void ImportGpsClicked();
    void ExportPictureClicked();
    void AboutClicked();

private:
    QToolButton* loadButton_;
    QMenu* recentMenu_;
    QToolButton* saveButton_;
    QToolButton* saveAsButton_;
    QPushButton* importGpsButton_;
    QPushButton* exportPictureButton_;
    QComboBox* languageBox_;
    QComboBox* pathBox_;
    QCheckBox* showCheckpointsBox_;
    QCheckBox* slopeColoursBox_;
    QCheckBox* fitChartBox_;
};

} // namespace qex
