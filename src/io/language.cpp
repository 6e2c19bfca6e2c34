/*
 * Builds one fixed list of text keys, each with a German default, and fills a Language from it,
 * either from the language file or from the defaults alone. The list joins the caption table with
 * the message defaults, and both ways of filling walk it in the same order. Each text points back
 * to its key, which says whether it belongs to a control or to the message table. StoreMessages
 * then copies just the message texts onward.
 */
#include "io/language.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "io/ini_file.h"

namespace qex {
namespace {

struct CaptionRow {
    int number;
    const char* window; // nullptr: a message with its default in DefaultMessage
    const char* target;
    // Null in the rows without a window; BuildKeys must replace it before it reaches the
    // std::string in LanguageKey, which cannot be built from a null pointer.
    const char* fallback;
};

// str33 labels the X stretch and str32 the Y stretch: the numbers cross on purpose.
constexpr CaptionRow kRows[] = {
    {1, "Form1", "Label5", "Mit gedrückter linker Taste die Maus im Bild bewegen!"},
    {2, "Form1", "TabSheet2", "Etappen anpassen"},
    {3, "Form1", "GroupBox1", " Etappe verschieben (Vorsicht!) "},
    {4, "Form1", "GroupBox3", " Etappe skalieren (Vorsicht!) "},
    {5, "Form1", "Button1", "Laden"},
    {6, "Form1", "Button2", "Speichern"},
    {7, "Form1", "Button3", "Verschieben"},
    {8, "Form1", "Button4", "Skalieren"},
    {9, "Form1", "Button5", "Info"},
    {10, "Form1", "Label8", "Vektor"},
    {11, "Form1", "Label10", "Faktor"},
    {12, "AboutBox", "Comments", "Zeichnet und bearbeitet das Höhenprofil einer Radrennetappe."},
    {13, "Form1", "chk_showchk", "Checkpoints anzeigen"},
    {14, "Form1", "bt_newpoint", "Neuer Punkt einfügen"},
    {15, "Form3", "Label1", "Distanz"},
    {16, "Form3", "Label2", "Höhe"},
    {17, "Form3", "Label3", "Steigung"},
    {18, "Form3", "Label4",
     "Distanz leerlassen um automatisch berechnen zu lassen (Höhe und Steigung müssen natürlich ausgefüllt werden)"},
    {20, nullptr, nullptr, nullptr},
    {21, nullptr, nullptr, nullptr},
    {22, nullptr, nullptr, nullptr},
    {23, nullptr, nullptr, nullptr},
    {24, nullptr, nullptr, nullptr},
    {25, nullptr, nullptr, nullptr},
    {26, nullptr, nullptr, nullptr},
    {30, "Form1", "Label13", "X-Verschnitt"},
    {31, "Form1", "Label14", "Y-Verschnitt"},
    {33, "Form1", "Label16", "X-Skalierung"},
    {32, "Form1", "Label15", "Y-Skalierung"},
    {34, "Form1", "Label17", "Y-Offset"},
    {35, "Form1", "CheckBox1", "Bild zeichnen"},
    {36, "Form1", "TabSheet1", "Allgemeines"},
    {37, "Form1", "Label11", "Rechte Maustaste im Bild drücken, um einen Punkt hinzuzufügen"},
    {38, "Form1", "Label12", "Sprache"},
    {39, "Form1", "Label18",
     "Image-Overlay hinterlegt das in grün gezeichnete Profil in mit einer Bitmap-Datei, die man oben auswählen und "
     "links skalieren kann. Mit der rechten Maustaste kann man dann relativ einfach ein Profil erstellen, welches dem "
     "unterlegten nahe kommt."},
    {50, "Form1", "Label3", "Mit Zufallszahl"},
    {51, "Form1", "Label4", "Sektionen"},
    {52, "Form1", "Button6", "Multiplizieren"},
    {53, "Form1", "Button7", "Addieren"},
    {54, "Form3", "Form3", "Neuer Punkt"},
    {55, "Form3", "BitBtn1", "OK"},
    {56, "Form3", "BitBtn2", "Abbrechen"},
    {57, "AboutBox", "Copyright", "Geschrieben von den Qex-Profiler-Entwicklern"},
    {63, "Form1", "chk_fitchart", "Diagramm an Etappe anpassen"},
    {71, "Form1", "bt_importgps", "GPS-Track laden..."},
    {72, "Form1", "chk_slopecolours", "Steigungsfarben"},
    {73, "Form1", "bt_exportpicture", "Bild exportieren..."},
};

std::vector<LanguageKey> BuildKeys() {
    std::vector<LanguageKey> keys;
    for (const CaptionRow& row : kRows) {
        keys.push_back({row.number, row.window, row.target, row.window ? row.fallback : DefaultMessage(row.number)});
    }
    for (int number = 41; number <= kLastMessage; ++number) {
        const bool listed =
            std::any_of(keys.begin(), keys.end(), [&](const LanguageKey& k) { return k.number == number; });
        // Numbers already in the table are skipped, so a caption such as 50 is not added again as
        // a message. An empty default means the number has no message.
        if (!listed && *DefaultMessage(number) != '\0')
            keys.push_back({number, nullptr, nullptr, DefaultMessage(number)});
    }
    return keys;
}

} // namespace

std::string LanguageFilePath(const std::string& executableFolder, const std::string& dataFolder) {
    const std::string portable = executableFolder + kLanguageFileName;
    std::error_code error;
    // With the error_code form a folder that cannot be examined counts as having no file, and the
    // data folder is used instead of an exception being thrown.
    return std::filesystem::is_regular_file(portable, error) ? portable : dataFolder + kLanguageFileName;
}

std::string LanguageFilePath(const std::string& programFolder) {
    return LanguageFilePath(programFolder, QEX_DATA_DIR "/");
}

const std::vector<LanguageKey>& LanguageKeys() {
    // Built on the first call and never changed afterwards, because every LanguageText holds a
    // pointer into this vector.
    static const std::vector<LanguageKey> keys = BuildKeys();
    return keys;
}

Language ReadLanguage(const std::string& languageFile, std::int32_t languageIndex) {
    const IniFile ini(languageFile, IniFile::Text::Utf8);
    Language language;
    // Only the upper end is limited here; a zero or negative count simply skips the loop and
    // leaves names empty.
    const std::int32_t count = std::min(ini.ReadInteger("general", "NumLanguages", 2), kMaxLanguages);
    for (std::int32_t i = 0; i < count; ++i) {
        language.names.push_back(ini.ReadString("general", "lang" + std::to_string(i), "ERROR"));
    }
    if (languageIndex >= 0 && languageIndex < count) language.selected = languageIndex;
    // The section is looked up even when the index is outside the list. With two languages and
    // index 5, selected stays -1, yet the texts still come from "lang5" if the file has it, and
    // otherwise from the defaults.
    const std::string section = "lang" + std::to_string(languageIndex);
    for (const LanguageKey& key : LanguageKeys()) {
        // The loop variable must stay a reference: &key has to be the address of the element in
        // the static list, not of a copy that ends with the iteration.
        language.texts.push_back({&key, ini.ReadString(section, "str" + std::to_string(key.number), key.fallback)});
    }
    return language;
}

Language BuiltInLanguage() {
    Language language;
    for (const LanguageKey& key : LanguageKeys()) {
        // Leading blanks stay: " Etappe skalieren (Vorsicht!) " loses only its last one, which
        // matches what ReadLanguage gives for a missing key.
        std::string text = key.fallback;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        language.texts.push_back({&key, std::move(text)});
    }
    return language;
}

void StoreMessages(const Language& language, MessageTable& messages) {
    for (const LanguageText& t : language.texts) {
        // A null target marks a message. Table entries for which the language has no text keep
        // their present value.
        if (!t.key->target) messages[static_cast<MessageKey>(t.key->number)] = t.text;
    }
}

} // namespace qex
