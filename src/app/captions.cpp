/*
 * Gives the widgets their words by object name, from two tables: kRows for texts that change with
 * the language, kFixed for those that do not. CaptionTextsOf first turns a language and the
 * message table into one text per key; ApplyCaptions then walks both tables and sets each text on
 * the widgets found under a root, SetCaption choosing the property the row's part stands for.
 * ShowsData tells which widgets are left out because the program writes their text itself. A new
 * widget with words needs a row here under its exact object name.
 */
#include "app/captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "io/language.h"

namespace qex {
namespace {

using P = CaptionPart;

// str33 words the X stretch and str32 the Y stretch: the numbers cross on purpose.
const std::vector<CaptionRow> kRows = {
    {1, "dragHint", P::Text, "Mit gedrückter linker Taste die Maus im Bild bewegen!"},
    {2, "stagePage", P::Tab, "Etappen anpassen"},
    {3, "shiftGroup", P::Text, " Etappe verschieben (Vorsicht!) "},
    {4, "scaleGroup", P::Text, " Etappe skalieren (Vorsicht!) "},
    {5, "loadButton", P::Text, "Laden"},
    {6, "saveButton", P::Text, "Speichern"},
    {7, "shiftButton", P::Text, "Verschieben"},
    {8, "scaleButton", P::Text, "Skalieren"},
    {9, "aboutButton", P::Text, "Info"},
    {10, "vectorLabel", P::Text, "Vektor"},
    {11, "factorLabel", P::Text, "Faktor"},
    {12, "comments", P::Text, "Zeichnet und bearbeitet das Höhenprofil einer Radrennetappe."},
    {13, "showCheckpointsBox", P::Text, "Checkpoints anzeigen"},
    {14, "newPointButton", P::Text, "Neuer Punkt einfügen"},
    {15, "distanceLabel", P::Text, "Distanz"},
    {16, "heightLabel", P::Text, "Höhe"},
    {17, "slopeLabel", P::Text, "Steigung"},
    {18, "newPointHint", P::Text,
     "Distanz leerlassen um automatisch berechnen zu lassen (Höhe und Steigung müssen natürlich ausgefüllt werden)"},
    {30, "cutXLabel", P::Text, "X-Verschnitt"},
    {31, "cutYLabel", P::Text, "Y-Verschnitt"},
    {33, "stretchXLabel", P::Text, "X-Skalierung"},
    {32, "stretchYLabel", P::Text, "Y-Skalierung"},
    {34, "yOffsetLabel", P::Text, "Y-Offset"},
    {35, "drawPictureBox", P::Text, "Bild zeichnen"},
    {36, "generalPage", P::Tab, "Allgemeines"},
    {37, "rightClickHint", P::Text, "Rechte Maustaste im Bild drücken, um einen Punkt hinzuzufügen"},
    {38, "languageLabel", P::Text, "Sprache"},
    {39, "overlayHelp", P::Text,
     "Image-Overlay hinterlegt das in grün gezeichnete Profil in mit einer Bitmap-Datei, die man oben auswählen und "
     "links skalieren kann. Mit der rechten Maustaste kann man dann relativ einfach ein Profil erstellen, welches dem "
     "unterlegten nahe kommt."},
    {MsgSaveAs, "saveAsButton", P::Text, nullptr},
    {50, "spreadLabel", P::Text, "Mit Zufallszahl"},
    {51, "sectionCountLabel", P::Text, "Sektionen"},
    {52, "multiplyButton", P::Text, "Multiplizieren"},
    {53, "addButton", P::Text, "Addieren"},
    {54, "newPointDialog", P::Title, "Neuer Punkt"},
    {55, "okButton", P::Text, "OK"},
    {56, "cancelButton", P::Text, "Abbrechen"},
    {57, "credit", P::Text, "Geschrieben von den Qex-Profiler-Entwicklern"},
    {63, "fitChartBox", P::Text, "Diagramm an Etappe anpassen"},
    {MsgChartGestures, "fitChartBox", P::ToolTip, nullptr},
    {71, "importGpsButton", P::Text, "GPS-Track laden..."},
    {72, "slopeColoursBox", P::Text, "Steigungsfarben"},
    {73, "exportPictureButton", P::Text, "Bild exportieren..."},
    {MsgTracePicture, "traceButton", P::Text, nullptr},
    {MsgTracePicture, "traceDialog", P::Title, nullptr},
    {MsgGpsImportTitle, "gpsImportDialog", P::Title, nullptr},
    {MsgToleranceMetres, "toleranceLabel", P::Text, nullptr},
    {MsgSmoothingMetres, "smoothingLabel", P::Text, nullptr},
    {MsgWaypointCheckpoints, "waypointsBox", P::Text, nullptr},
    {MsgTraceAppend, "appendOption", P::Text, nullptr},
    {MsgTraceReplace, "replaceOption", P::Text, nullptr},
    {MsgPickColour, "pickColourButton", P::Text, nullptr},
    {MsgApply, "applyButton", P::Text, nullptr},
    {MsgClose, "closeButton", P::Text, nullptr},
    {MsgNoOverlayPicture, "noPictureNote", P::Text, nullptr},
    {MsgFindPlaceholder, "findField", P::Placeholder, nullptr},
    {MsgLinePlaceholder, "lineField", P::Placeholder, nullptr},
    {MsgBreakLinesButton, "breakLinesButton", P::Text, nullptr},
    {MsgOpenStageTip, "openStageButton", P::ToolTip, nullptr},
    {MsgNextStageTip, "nextStageButton", P::ToolTip, nullptr},
    {MsgPreviousStageTip, "previousStageButton", P::ToolTip, nullptr},
    {MsgChoosePictureTip, "choosePictureButton", P::ToolTip, nullptr},
    {MsgOverlayPictureLabel, "pictureLabel", P::Text, nullptr},
    {MsgStageLabel, "stageLabel", P::Text, nullptr},
    {MsgMapPage, "mapPage", P::Tab, nullptr},
    {MsgFlipMapY, "flipMapBox", P::Text, nullptr},
    {MsgAddMissingTags, "addMissingBox", P::Text, nullptr},
    {MsgAlignCheckpoints, "alignButton", P::Text, nullptr},
    {MsgMapGestures, "routeMap", P::ToolTip, nullptr},
    {MsgCalibrate, "calibrateButton", P::Text, nullptr},
    {MsgCalibrationTitle, "calibrationDialog", P::Title, nullptr},
    {MsgDistanceReference1, "distance1Label", P::Text, nullptr},
    {MsgDistanceReference2, "distance2Label", P::Text, nullptr},
    {MsgAltitudeReference1, "altitude1Label", P::Text, nullptr},
    {MsgAltitudeReference2, "altitude2Label", P::Text, nullptr},
    {MsgPickReference, "pick1Button", P::Text, nullptr},
    {MsgPickReference, "pick2Button", P::Text, nullptr},
    {MsgPickReference, "pick3Button", P::Text, nullptr},
    {MsgPickReference, "pick4Button", P::Text, nullptr},
    {MsgCalibrationHint, "calibrationHint", P::Text, nullptr},
    {MsgPicturePixel, "pixelHeader", P::Text, nullptr},
    {MsgReferenceValue, "valueHeader", P::Text, nullptr},
    {MsgCalibrateAutomatically, "autoCalibrateButton", P::Text, nullptr},
    {MsgTerrainFolder, "terrainLabel", P::Text, nullptr},
    {MsgTerrainPlaceholder, "terrainField", P::Placeholder, nullptr},
    {MsgChooseTerrainTip, "chooseTerrainButton", P::ToolTip, nullptr},
    {MsgTracksLabel, "tracksLabel", P::Text, nullptr},
    {MsgClimbsPage, "climbsPage", P::Tab, nullptr},
    {MsgClimbsGesture, "climbsTable", P::ToolTip, nullptr},
    {MsgNoClimb, "noClimbNote", P::Text, nullptr},
};

// These go in after kRows, with no key and no lookup. A widget may stand in both tables for
// different parts: nextStageButton has its "+" from here and its tool tip from kRows.
const std::vector<FixedCaption> kFixed = {
    {"overlayPage", P::Tab, "Image-Overlay"},
    {"nextStageButton", P::Text, "+"},
    {"previousStageButton", P::Text, "-"},
    {"aboutBox", P::Title, "About"},
    {"productName", P::Text, "Qex-Profiler"},
    {"distanceUnit", P::Text, "km"},
    {"altitudeUnit", P::Text, "m"},
};

// Texts the program fills in: figures, read-outs, summaries and the messages it shows.
const char* const kDataWidgets[] = {
    "endAltitudeLabel", "totalDistanceLabel", "cursorAltitudeLabel", "cursorDistanceLabel", "statusText",
    "longLineText",     "summary",            "version",             "mainWindow",
};

// Puts the text where the part says. The kind of widget is found by casting, since labels, buttons
// and group boxes have no common text setter; a widget that does not fit the part is passed over
// silently, so a wrong part in a table shows only as a missing caption.
void SetCaption(QWidget* widget, CaptionPart part, const QString& text) {
    switch (part) {
    case P::Text:
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(text);
        }
        break;
    case P::Title: widget->setWindowTitle(text); break;
    case P::Tab:
        // A page sits in the tab widget's stack.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget()
                                                                           : nullptr)) {
            tabs->setTabText(tabs->indexOf(widget), text);
        }
        break;
    case P::ToolTip:
        widget->setToolTip(text);
        // A button with a sign or an icon alone tells a screen reader nothing, so its tool tip
        // becomes its accessible name. The limit of one character takes in "+" and "-" as well as
        // an empty text, so it holds whether or not the kFixed signs are set yet. A button with
        // real words keeps them as its name.
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->text().size() <= 1)
            button->setAccessibleName(text);
        break;
    case P::Placeholder:
        if (auto* field = qobject_cast<QLineEdit*>(widget)) field->setPlaceholderText(text);
        break;
    }
}

// root itself and its children of that name.
QList<QWidget*> Named(QWidget* root, const char* name) {
    // findChildren looks only below root, so root is tested separately; without that a dialog
    // passed as root, such as aboutBox, would never get its title. The result may hold several
    // widgets: the calibration dialog has two distanceUnit labels, and both need their text.
    QList<QWidget*> found = root->findChildren<QWidget*>(QLatin1String(name));
    if (root->objectName() == QLatin1String(name)) found.prepend(root);
    return found;
}

} // namespace

// A reference to the table itself, not a copy. The table is filled during start-up, so it must not
// be read from another file's static initialisers.
const std::vector<CaptionRow>& CaptionRows() { return kRows; }

const std::vector<FixedCaption>& FixedCaptions() { return kFixed; }

// True for names listed in kDataWidgets, compared exactly, and for names with the ending tested
// below.
bool ShowsData(const QString& widgetName) {
    for (const char* name : kDataWidgets)
        if (widgetName == QLatin1String(name)) return true;
    // The ending also takes in calibrationError, the calibration dialog's status line. Case
    // counts, so a name ending in "error" would not match.
    return widgetName.endsWith(QLatin1String("Error")); // a number field's conversion message
}

CaptionTexts CaptionTextsOf(const Language& language, const MessageTable& messages) {
    CaptionTexts texts;
    for (const CaptionRow& row : kRows) {
        // A row with German text asks the language by number and passes that text along; a row
        // with nullptr takes its text from the message table, its key being a MessageKey. Several
        // rows may share a key, as the four pick buttons do: the entry is then written again with
        // the same text, so such rows must agree on their German text.
        texts[row.key] = QString::fromStdString(row.german ? language.Text(row.key, row.german)
                                                           : messages[static_cast<MessageKey>(row.key)]);
    }
    return texts;
}

// Can be run again on the same root, for example after a change of language, as each caption
// simply replaces the one before. Rows whose widget is not under root find nothing, which lets one
// pair of tables serve every window and dialog.
void ApplyCaptions(QWidget* root, const CaptionTexts& texts) {
    for (const CaptionRow& row : kRows) {
        const auto text = texts.find(row.key);
        // A key without a text leaves the widget's present caption standing rather than blanking
        // it.
        if (text == texts.end()) continue;
        for (QWidget* widget : Named(root, row.widget)) SetCaption(widget, row.part, text->second);
    }
    // The fixed texts come last, so they would win if a row named the same widget and part.
    for (const FixedCaption& fixed : kFixed)
        for (QWidget* widget : Named(root, fixed.widget)) SetCaption(widget, fixed.part, QString::fromUtf8(fixed.text));
}

} // namespace qex
