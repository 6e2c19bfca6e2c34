/*
 * Supplies the German UI texts and the string steps that turn one into a finished message. One
 * constant table feeds two ways out: DefaultMessage hands back a row's literal untouched, while
 * FillDefaults copies each row into a MessageTable without its trailing blanks. MessagePart and
 * CountForm cut one part out of a "|" text, and WithValues puts the figures in. A text that
 * repeats %1 in several parts has to be cut before it is filled, because WithValues replaces only
 * the first %1 it meets.
 */
#include "model/messages.h"

namespace qex {

namespace {

// Ties a key to its text by value, so a row's position in the table carries no meaning.
struct MessageRow {
    MessageKey key;
    // Points at a string literal, which lives as long as the program; nobody frees it.
    const char* german;
};

// The rows are not sorted by key, so a lookup has to walk them. Keep one row per key: with two,
// DefaultMessage would return the first and FillDefaults would leave the second. In a text with
// parts, the order of the parts is fixed by the matching enum in the header, as NoContrast = 2
// picks the third part of MsgTracePictureFaults, and "|" cannot be used as an ordinary character.
// A key above kLastMessage has no slot in MessageTable: 165 would give index 145, one past the
// last, and at() would throw.
constexpr MessageRow kDefaults[] = {
    {MsgEndAltitude, "End-Höhe: "},
    {MsgTotalDistance, "Gesamte Distanz: "},
    {MsgCursorDistance, "Aktuelle Distanz: "},
    {MsgCursorAltitude, "Aktuelle Höhe: "},
    {MsgScale, "Skalierung: "},
    {MsgTooManySections, "Mehr als 1000 Segmente! Abbruch"},
    {MsgPointOccupied, "Diese Stelle ist bereits besetzt!"},
    {MsgTopBlockMissing, "Das Dokument enthält keinen Block <top>"},
    {MsgBlockEndMissing, "Im Dokument fehlt %s nach <top>"},
    {MsgPiecesOutOfRange, "Die Anzahl der Sektionen muss zwischen 1 und 1000 liegen"},
    {MsgSaveAs, "Speichern unter..."},
    {MsgUnsavedChanges, "Das Dokument wurde geändert. Die Änderungen speichern?"},
    {MsgUnencodableCharacter,
     "Das Zeichen „%1“ (U+%2) in Zeile %3 gibt es in Windows-1252 nicht. Nichts wurde gespeichert."},
    {MsgNewSectionBeforeEnd, "Die neue Sektion muss hinter dem Ende des Profils liegen"},
    {MsgExternalChange, "Datei wurde ausserhalb geändert. Überschreiben?"},
    {MsgFolderError, "Error!"},
    {MsgParseStopped, "Profil nur bis Zeile %1 gelesen: '%2' ist keine Zahl"},
    {MsgSectionsSkipped,
     "%1 Sektion nach der 1000. wird nicht gelesen|%1 Sektionen nach der 1000. werden nicht gelesen"},
    {MsgCheckpointsSkipped,
     "%1 Checkpoint nach dem 101. wird nicht gelesen|%1 Checkpoints nach dem 101. werden nicht gelesen"},
    {MsgRangeDistance, "Bereich:"},
    {MsgRangeGain, "Anstieg:"},
    {MsgRangeLoss, "Abstieg:"},
    {MsgRangeAverage, "Mittlere Steigung:"},
    {MsgRangeMaximum, "Max. Steigung:"},
    {MsgChartGestures, "Mausrad: Distanz zoomen, Strg+Mausrad: Höhe zoomen, mittlere Taste ziehen: verschieben, "
                       "Doppelklick: wieder einpassen, Umschalt+linke Taste ziehen: Bereich messen"},
    {MsgRecentStageGone, "Nicht mehr vorhanden, aus den letzten Etappen genommen: %1"},
    {MsgTracePicture, "Bild nachzeichnen"},
    {MsgGpsImportTitle, "GPS-Track importieren"},
    {MsgToleranceMetres, "Toleranz [m]"},
    {MsgSmoothingMetres, "Glättung [m]"},
    {MsgWaypointCheckpoints, "Wegpunkte nahe der Strecke werden Checkpoints"},
    {MsgGpsSummary, "%1 Sektion, Anstieg %2 m, Abstieg %3 m|%1 Sektionen, Anstieg %2 m, Abstieg %3 m"},
    {MsgSectionCount, "%1 Sektion|%1 Sektionen"},
    {MsgCheckpointCount, "%1 Checkpoint|%1 Checkpoints"},
    {MsgToleranceRaised, "die Toleranz wurde auf %1 m erhöht, um bei höchstens 1000 Sektionen zu bleiben"},
    {MsgTraceAppend, "An das Ende des Profils anhängen"},
    {MsgTraceReplace, "Das Profil ersetzen"},
    {MsgPickColour, "Farbe aufnehmen"},
    {MsgApply, "Übernehmen"},
    {MsgClose, "Schließen"},
    {MsgClickProfile, "Im Bild auf das Profil klicken"},
    {MsgPictureNameType, "%1 kann nicht geschrieben werden: der Name endet weder auf .png noch auf .svg"},
    {MsgBreakLongLines, "Zeile %1 ist %2 Zeichen lang; so lange Zeilen zeigt das Textfeld nur sehr langsam. "
                        "Den Text zwischen den Tags in Zeilen umbrechen? Die Datei ändert sich erst beim Speichern."},
    {MsgStatistics,
     "Länge %1 km, von %2 m auf %3 m|Anstieg %4 m, Abstieg %5 m|"
     "Höchster Punkt %6 m bei km %7, tiefster %8 m bei km %9|Steilste Stelle %10 % bergauf, %11 % bergab"},
    {MsgStatisticsClimb, "%1 von km %2 bis %3, %4 m, max. %5 %"},
    {MsgNoClimb, "Kein kategorisierter Anstieg"},
    {MsgClimbsPage, "Anstiege"},
    {MsgClimbColumns, "Ab km|Länge km|Höhe m|Ø %|Steilster km %|Kat."},
    {MsgClimbsGesture, "Klick auf eine Zeile: Diagramm an den Anstieg anpassen"},
    {MsgSteepestStretches, "Steilster Kilometer %1 % ab km %2|Steilste 500 m %1 % ab km %2"},
    {MsgTracePictureFaults, "Das Overlay-Bild liegt außerhalb des Diagramms|Im Overlay-Bild ist kein Profil zu finden|"
                            "Die Farbe des Profils hebt sich nicht vom Hintergrund des Overlay-Bilds ab|"
                            "Der gewählte Punkt liegt außerhalb des Overlay-Bilds"},
    {MsgTraceLineFaults, "Die Toleranz muss eine Zahl von Metern sein, 0 oder mehr|"
                         "Das Ende des Profils lässt sich nicht berechnen|"
                         "Die nachgezeichnete Linie reicht nicht über das Ende des Profils hinaus|"
                         "Die nachgezeichnete Linie ist zu kurz für eine Sektion"},
    {MsgNoOverlayPicture, "Es ist kein Overlay-Bild geladen"},
    {MsgFindPlaceholder, "Suchen (F3: weiter)"},
    {MsgLinePlaceholder, "Zeile"},
    {MsgPictureFilter, "Bild"},
    {MsgGpsImported, "%1 Sektion aus %2 importiert|%1 Sektionen aus %2 importiert"},
    {MsgTraceApplied, "%1 nachgezeichnete Sektion übernommen|%1 nachgezeichnete Sektionen übernommen"},
    {MsgReadOnlyLongLine, "Nur zum Lesen: Zeile %1 ist %2 Zeichen lang, zu lang, um sie flüssig zu bearbeiten."},
    {MsgBreakLinesButton, "Zeilen umbrechen"},
    {MsgOpenStageTip, "Etappe öffnen..."},
    {MsgNextStageTip, "Nächste Etappe im Ordner"},
    {MsgPreviousStageTip, "Vorige Etappe im Ordner"},
    {MsgChoosePictureTip, "Overlay-Bild wählen..."},
    {MsgOverlayPictureLabel, "Overlay-Bild"},
    {MsgStageLabel, "Etappe"},
    {MsgRouteFaults, "Die Strecke im Block <top> hat weniger als zwei Punkte|"
                     "Alle Punkte der Strecke liegen an derselben Stelle|"
                     "Strecke nur bis Zeile %1 gelesen: '%2' ist keine Zahl"},
    {MsgAlignFaults,
     "Die Strecke hat keine Checkpoints|Das Profil hat keine Sektionen|"
     "Zeile %1 enthält mehr als ein Tag; Checkpoint-Tags lassen sich nur in eigenen Zeilen verschieben"},
    {MsgAlignCounts, "Checkpoint-Tags im Profil: %1, Checkpoints auf der Strecke: %2; die übrigen Tags bleiben stehen|"
                     "Checkpoint-Tags im Profil: %1, Checkpoints auf der Strecke: %2; %3 Checkpoints ohne Tag|"
                     "Checkpoint-Tags im Profil: %1, Checkpoints auf der Strecke: %2; %3 Tags hinzugefügt"},
    {MsgMapPage, "Streckenkarte"},
    {MsgFlipMapY, "Y-Achse nach unten"},
    {MsgAddMissingTags, "Fehlende Checkpoints ergänzen"},
    {MsgAlignCheckpoints, "Checkpoints an die Karte anpassen"},
    {MsgMapGestures, "Linke Taste halten: Cursor auf die Strecke setzen, Mausrad: zoomen, mittlere oder rechte Taste "
                     "ziehen: verschieben, Doppelklick: ganze Strecke"},
    {MsgCalibrationFaults, "Die beiden Distanz-Referenzen liegen in derselben Bildspalte|"
                           "Die beiden Distanz-Referenzen haben dieselbe Distanz|"
                           "Die beiden Höhen-Referenzen liegen in derselben Bildzeile|"
                           "Die beiden Höhen-Referenzen haben dieselbe Höhe|"
                           "Die Referenz %1 liegt außerhalb des Bildes (%2 x %3 Pixel)|"
                           "Die Referenzen legen das Bild zu weit neben das Diagramm"},
    {MsgCalibrate, "Kalibrieren..."},
    {MsgCalibrationTitle, "Overlay kalibrieren"},
    {MsgDistanceReference1, "Distanz 1"},
    {MsgDistanceReference2, "Distanz 2"},
    {MsgAltitudeReference1, "Höhe 1"},
    {MsgAltitudeReference2, "Höhe 2"},
    {MsgPickReference, "Im Diagramm wählen"},
    {MsgCalibrationHint,
     "Zwei Punkte der Distanzachse und zwei der Höhenachse des Bildes: „Im Diagramm wählen“ drücken "
     "und den Punkt im Diagramm anklicken (oder sein Bildpixel eintippen), dann seinen Wert eintragen. Die Punkte "
     "dürfen überall im Bild liegen."},
    {MsgPicturePixel, "Bildpixel"},
    {MsgReferenceValue, "Wert"},
    {MsgOcrMissing, "Die Texterkennung (Tesseract) ist nicht verfügbar: %1. Bitte die Pakete libtesseract5 und "
                    "tesseract-ocr-eng installieren oder von Hand kalibrieren."},
    {MsgAxisLabelFaults, "%1: weniger als drei lesbare Beschriftungen|"
                         "%1: die Beschriftungen ergeben keinen geraden Maßstab (keine drei auf 2 Pixel genau)"},
    {MsgAxisNames, "Distanzachse|Höhenachse"},
    {MsgNoPlotFound, "Im Bild ist keine Achse und keine Gitterlinie zu finden, die das Diagramm begrenzt"},
    {MsgCalibrateAutomatically, "Automatisch kalibrieren"},
    {MsgTerrainFolder, "Höhenmodell (Ordner mit SRTM-Kacheln)"},
    {MsgTerrainPlaceholder, "kein Höhenmodell"},
    {MsgChooseTerrainTip, "Ordner mit Höhenkacheln (.hgt) wählen"},
    {MsgTrackColumns, "Name|Punkte|Länge|Datum"},
    {MsgUnnamedTrack, "Track %1|Route %1"},
    {MsgNoTrackChosen, "Kein Track gewählt"},
    {MsgGapsJoined, "%1 Lücke mit einer Geraden geschlossen|%1 Lücken mit Geraden geschlossen"},
    {MsgTerrainPoints, "Höhe von %1 Punkt aus dem Höhenmodell|Höhen von %1 Punkten aus dem Höhenmodell"},
    {MsgTracksLabel, "Tracks und Routen der Datei"},
};

} // namespace

// Takes a plain int, so a number that is no MessageKey may be asked for as well. Trailing blanks
// are still there: key 20 gives "End-Höhe: " with its blank, where a filled MessageTable holds
// "End-Höhe:".
const char* DefaultMessage(int key) {
    for (const MessageRow& row : kDefaults) {
        if (row.key == key) return row.german;
    }
    // Reached for numbers without a row, such as 46; an empty literal rather than null, so the
    // result can go straight into a std::string.
    return "";
}

// Skips index bars, then copies up to the next one. For "a|b|c" and index 1, from moves to 2 and
// the bar at 3 ends the part, giving "b"; index 5 runs out of bars with from at 4 and gives "c".
std::string MessagePart(const std::string& text, std::size_t index) {
    std::size_t from = 0;
    for (; index > 0; --index) {
        const std::size_t bar = text.find('|', from);
        // Leaving from where it is makes the last part the answer; a text without a bar keeps from
        // at 0 and comes back whole.
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    const std::size_t to = text.find('|', from); // with fewer parts than asked, from is at the last
    // A text ending in "|" puts from at its size, which substr accepts, returning an empty string.
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Zero and negative counts take the second form too. The count only selects the form; the number
// itself still has to be put in through WithValues.
std::string CountForm(const std::string& text, long long count) { return MessagePart(text, count == 1 ? 0 : 1); }

// Works on its own copy of text. A "%s", as in MsgBlockEndMissing, and a percent sign with no
// number behind it are left as they are.
std::string WithValues(std::string text, std::initializer_list<std::string> values) {
    int number = 0;
    for (const std::string& value : values) {
        // Round brackets matter: they ask for one '%', whereas braces would make a string of the
        // two characters 1 and '%'.
        std::string placeholder(1, '%');
        placeholder += std::to_string(++number);
        // A value without a placeholder is passed over, but its number is used up: "a" and "b" put
        // into "x %2" give "x b". The search for "%1" also matches the front of "%10", so %1 must
        // stand earlier in the text. MsgStatistics keeps to this only as a whole; its last part
        // alone begins with %10, so that text is filled first and cut afterwards.
        if (const auto at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Overwrites the slot of each key that has a row; slots of numbers without one keep what they
// held.
void MessageTable::FillDefaults() {
    for (const MessageRow& row : kDefaults) {
        std::string text = row.german;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        (*this)[row.key] = text;
    }
}

} // namespace qex
