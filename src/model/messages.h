// UI texts that are not control captions: the numbered Messages, held by whoever shows them.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

namespace qex {

// Keys str20..str26 are the original messages; str41 onwards are messages added later.
inline constexpr int kFirstMessage = 20;
inline constexpr int kLastMessage = 164;

// Every message key (strN of the language file) that is not a control's caption.
enum MessageKey : int {
    MsgEndAltitude = 20,          // read-out prefix of Label1
    MsgTotalDistance = 21,        // read-out prefix of Label2
    MsgCursorDistance = 22,       // read-out prefix of Label7
    MsgCursorAltitude = 23,       // read-out prefix of Label6
    MsgScale = 24,                // loaded, shown nowhere
    MsgTooManySections = 25,      // click insertion: walk limit reached
    MsgPointOccupied = 26,        // click insertion: click on the current end point
    MsgTopBlockMissing = 41,      // shift/scale: the document has no "<top>"
    MsgBlockEndMissing = 42,      // shift/scale: no end marker after "<top>"; %s = the marker
    MsgPiecesOutOfRange = 43,     // randomiser: piece count outside 1..1000
    MsgSaveAs = 44,               // caption of the window's save-as button
    MsgUnsavedChanges = 45,       // question before a modified document is replaced
    MsgUnencodableCharacter = 48, // save refused: %1 the character, %2 its code point, %3 its line
    MsgNewSectionBeforeEnd = 49,  // new point: the new section would not lie beyond the profile's end
    MsgExternalChange = 58,       // save: the file was changed outside since the load
    MsgFolderError = 59,          // the folder list: the folder cannot be searched
    MsgParseStopped = 60,         // status line: %1 = 1-based line, %2 = the value that is no number
    MsgSectionsSkipped = 61,      // status line: %1 = section tags beyond the 1000th
    MsgCheckpointsSkipped = 62,   // status line: %1 = checkpoints beyond the 101st
    MsgRangeDistance = 64,        // range read-out (Label7): its length
    MsgRangeGain = 65,            // range read-out (Label7): metres climbed
    MsgRangeLoss = 66,            // range read-out (Label7): metres descended
    MsgRangeAverage = 67,         // range read-out (Label6): average gradient
    MsgRangeMaximum = 68,         // range read-out (Label6): steepest section's gradient
    MsgChartGestures = 69,        // tooltip of chk_fitchart: what the mouse does at the fitted scale
    MsgRecentStageGone = 70,      // status line: a recent stage no longer exists; %1 = its path
    MsgTracePicture = 74,         // caption of bt_trace and title of the trace dialog
    MsgGpsImportTitle = 75,       // title of the GPS import dialog
    MsgToleranceMetres = 76,      // GPS import and trace dialogs: label of the tolerance field
    MsgSmoothingMetres = 77,      // GPS import dialog: label of the smoothing field
    MsgWaypointCheckpoints = 78,  // GPS import dialog: the checkpoint option
    MsgGpsSummary = 79,           // GPS import dialog: %1 sections, %2 ascent, %3 descent [m]
    MsgSectionCount = 80,         // trace dialog: %1 sections
    MsgCheckpointCount = 81,      // GPS import dialog: %1 checkpoints from waypoints
    MsgToleranceRaised = 82,      // both dialogs: %1 = the tolerance [m] that 1000 sections need
    MsgTraceAppend = 83,          // trace dialog: append option
    MsgTraceReplace = 84,         // trace dialog: replace option
    MsgPickColour = 85,           // trace dialog: colour pick button
    MsgApply = 86,                // trace dialog: apply button
    MsgClose = 87,                // trace dialog: close button
    MsgClickProfile = 88,         // trace dialog: waiting for the colour pick
    MsgPictureNameType = 89,      // picture export: %1 = the chosen name
    MsgBreakLongLines = 90,       // question at load: %1 = 1-based line, %2 = its length in characters
    MsgStatistics = 91,           // statistics tooltip: its four lines as parts (below), %1..%11 the figures
    MsgStatisticsClimb = 92,      // statistics tooltip: %1 a climb's caption, %2 %3 its kilometres, %4 its
                                  // gain [m], %5 its steepest gradient
    MsgNoClimb = 93,              // statistics tooltip: the profile has no categorised climb
    MsgTracePictureFaults = 94,   // tracing: parts TracePictureFault (below)
    MsgTraceLineFaults = 95,      // tracing: parts TraceLineFault (below)
    MsgNoOverlayPicture = 96,     // tracing: the overlay path names no file
    MsgFindPlaceholder = 97,      // find bar: the search field's placeholder
    MsgLinePlaceholder = 98,      // find bar: the line field's placeholder
    MsgPictureFilter = 99,        // overlay picture dialog: the name of its file filter
    MsgGpsImported = 110,         // status bar: %1 sections imported from the track %2
    MsgTraceApplied = 111,        // status bar: %1 traced sections applied
    MsgReadOnlyLongLine = 112,    // bar over a read-only text: %1 = 1-based line, %2 = its length
    MsgBreakLinesButton = 113,    // that bar's button
    MsgOpenStageTip = 114,        // tooltip of the general page's folder button
    MsgNextStageTip = 115,        // tooltip of the "+" button
    MsgPreviousStageTip = 116,    // tooltip of the "-" button
    MsgChoosePictureTip = 117,    // tooltip of the overlay page's folder button
    MsgOverlayPictureLabel = 118, // label of the overlay picture's path
    MsgStageLabel = 119,          // label of the path box
    MsgRouteFaults = 120,         // map and checkpoint alignment: parts RouteFaultText (below); a route without
                                  // its block says MsgTopBlockMissing
    MsgAlignFaults = 121,         // checkpoint alignment: parts AlignFault (below)
    MsgAlignCounts = 122,         // checkpoint alignment: parts AlignCount (below); %1 tags, %2 markers, %3 the
                                  // difference
    MsgMapPage = 123,             // tab of the route map's page
    MsgFlipMapY = 124,            // map page: the choice of y downward
    MsgAddMissingTags = 125,      // map page: the alignment adds a tag for each marker without one
    MsgAlignCheckpoints = 126,    // map page: the button that aligns the checkpoint tags to the markers
    MsgMapGestures = 127,         // tooltip of the map: what the mouse does there
    MsgSteepestStretches = 128,   // statistics tooltip: the steepest kilometre, then the steepest 500 m, as
                                  // parts; %1 the gradient, %2 the kilometre it starts at
    MsgClimbsPage = 129,          // tab of the climbs' page
    MsgClimbColumns = 130,        // climbs' table: its column titles as parts
    MsgClimbsGesture = 131,       // tooltip of the climbs' table: what a click on a row does
    MsgTerrainFolder = 135,       // GPS import dialog: label of the terrain model's folder
    MsgTerrainPlaceholder = 136,  // GPS import dialog: placeholder of that folder's field
    MsgChooseTerrainTip = 137,    // GPS import dialog: tooltip of the folder button
    MsgTrackColumns = 138,        // GPS import dialog: the track list's headers as parts (name, points, length, date)
    MsgUnnamedTrack = 139,        // GPS import dialog: parts track and route, for one without a name; %1 its number
    MsgNoTrackChosen = 140,       // GPS import dialog: no track checked
    MsgGapsJoined = 141,          // GPS import dialog: %1 gaps between the tracks and segments joined
    MsgTerrainPoints = 142,       // GPS import dialog: %1 points whose elevation the terrain model gave
    MsgTracksLabel = 143,         // GPS import dialog: label of the track list
    MsgCalibrationFaults = 145,   // overlay calibration: parts CalibrationText (below); OutsidePicture: %1 the
                                  // reference, %2 x %3 the picture's size
    MsgCalibrate = 146,           // overlay page: the button that opens the calibration
    MsgCalibrationTitle = 147,    // the calibration dialog's title
    MsgDistanceReference1 = 148,  // calibration: the rows of the four reference points
    MsgDistanceReference2 = 149,
    MsgAltitudeReference1 = 150,
    MsgAltitudeReference2 = 151,
    MsgPickReference = 152,          // calibration: the button that takes a row's point from a chart click
    MsgCalibrationHint = 153,        // calibration: what to do
    MsgPicturePixel = 154,           // calibration: the heading of the picture pixel column
    MsgReferenceValue = 155,         // calibration: the heading of the km and metres column
    MsgOcrMissing = 160,             // automatic calibration: the text recognition cannot be loaded; %1 the reason
    MsgAxisLabelFaults = 161,        // automatic calibration: parts AxisLabelFault (below); %1 the axis
    MsgAxisNames = 162,              // automatic calibration: parts distance axis, altitude axis
    MsgNoPlotFound = 163,            // automatic calibration: no axis or grid line bounds a plot
    MsgCalibrateAutomatically = 164, // calibration: the button that reads the references off the picture
};

// The parts of MsgTracePictureFaults, in order.
enum class TracePictureFault { OffChart, NoProfile, NoContrast, PickMissed };
// The parts of MsgTraceLineFaults, in order.
enum class TraceLineFault { Tolerance, NoEnd, NotBeyondEnd, TooShort };
// The parts of MsgRouteFaults, in order; NotANumber: %1 the 1-based line, %2 the value.
enum class RouteFaultText { TooFewPoints, AllPointsEqual, NotANumber };
// The parts of MsgAlignFaults, in order; SharedLine: %1 the 1-based line.
enum class AlignFault { NoMarkers, NoSections, SharedLine };
// The parts of MsgCalibrationFaults, in order.
enum class CalibrationText { SameColumn, SameDistance, SameRow, SameAltitude, OutsidePicture, TooFar };
// The parts of MsgAxisLabelFaults, in order.
enum class AxisLabelFault { TooFewLabels, NoAgreement };
// The parts of MsgAlignCounts, in order.
enum class AlignCount { ExtraTagsStay, MissingTags, MissingAdded };

// Some texts have several parts separated by "|": the forms of a count ("1 section|%1
// sections"), the lines of a tooltip, or related messages. Part index (from 0) of text; the
// last part when text has fewer, so that a text without "|" serves for every part.
std::string MessagePart(const std::string& text, std::size_t index);
// The form of a count's text for count: its first part for 1, its second for any other count.
std::string CountForm(const std::string& text, long long count);
// text with its first "%1" replaced by the first value, then its first "%2" by the second, and
// so on.
std::string WithValues(std::string text, std::initializer_list<std::string> values);

// Built-in German default of a key (UTF-8), as the language file's fallback; "" when none.
// The trailing blank of a default is dropped when it is read through the INI rules.
const char* DefaultMessage(int key);

class MessageTable {
public:
    // Empty texts until the language is applied; Fill copies the built-in defaults.
    const std::string& operator[](MessageKey key) const {
        return texts_.at(static_cast<std::size_t>(key - kFirstMessage));
    }
    std::string& operator[](MessageKey key) { return texts_.at(static_cast<std::size_t>(key - kFirstMessage)); }
    // Every key from its built-in default, trailing blanks dropped as the INI rules do.
    void FillDefaults();

private:
    std::array<std::string, kLastMessage - kFirstMessage + 1> texts_{};
};

} // namespace qex
