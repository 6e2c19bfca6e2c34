#include "model/messages.h"

namespace qex {

const char* DefaultMessage(int key) {
    switch (key) {
    case 20: return "End-Höhe: ";
    case 21: return "Gesamte Distanz: ";
    case 22: return "Aktuelle Distanz: ";
    case 23: return "Aktuelle Höhe: ";
    case 24: return "Skalierung: ";
    case 25: return "Mehr als 1000 Segmente! Abbruch";
    case 26: return "Diese Stelle ist bereits besetzt!";
    case 41: return "Das Dokument enthält keinen Block <top>";
    case 42: return "Im Dokument fehlt %s nach <top>";
    case 43: return "Die Anzahl der Sektionen muss zwischen 1 und 1000 liegen";
    case 44: return "Speichern unter...";
    case 45: return "Das Dokument wurde geändert. Die Änderungen speichern?";
    case 56: return "Profil nur bis Zeile %1 gelesen: '%2' ist keine Zahl";
    case 57: return "%1 Sektionen nach der 1000. werden nicht gelesen";
    case 58: return "%1 Checkpoints nach dem 101. werden nicht gelesen";
    case 48: return "Das Zeichen „%1“ (U+%2) in Zeile %3 gibt es in Windows-1252 nicht. Nichts wurde gespeichert.";
    default: return "";
    }
}

void MessageTable::FillDefaults() {
    for (int key = kFirstMessage; key <= kLastMessage; ++key) {
        std::string text = DefaultMessage(key);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        (*this)[key] = text;
    }
}

} // namespace qex
