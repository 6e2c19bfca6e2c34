// The GPS track import dialog: tolerance, smoothing, the terrain model's folder, the file's tracks
// and routes to join and the checkpoint option, with a preview of the track's cleaned elevation
// over the proposed sections.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/gps_import.h"
#include "io/gpx_reader.h"
#include "model/messages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace qex {

class GpsPreview;

class GpsImportDialog : public QDialog {
    Q_OBJECT
public:
    // The folder dialog; nothing when the user cancels.
    using ChooseFolder = std::function<std::optional<QString>(QWidget*, const QString& folder)>;

    // gpx: the file's content, read before the dialog opens; name: its path, for messages;
    // terrainFolder: of the height tiles for the points without elevation, empty for none;
    // messages: the texts in the user's language, kept by the caller while the dialog is open.
    GpsImportDialog(GpxContent gpx, std::string name, const std::string& terrainFolder, const MessageTable& messages,
                    ChooseFolder chooseFolder, QWidget* parent = nullptr);

    // The import of the current settings; nothing while a field does not convert or the
    // track cannot be imported (the summary line then says why).
    const std::optional<GpsImport>& Import() const { return import_; }
    bool WaypointCheckpoints() const;
    // The terrain folder as the dialog leaves it, for the settings.
    std::string TerrainFolder() const;

private:
    void ListTracks();
    void ChooseTerrainFolder();
    void Recompute();

    QLineEdit* tolerance_;
    QLineEdit* smoothing_;
    QLineEdit* terrainFolder_;
    QTreeWidget* trackList_;
    QCheckBox* waypoints_;
    GpsPreview* preview_;
    QLabel* summary_;
    QPushButton* okButton_;

    GpxContent gpx_;
    std::string name_;
    const MessageTable& messages_;
    ChooseFolder chooseFolder_;
    std::optional<GpsImport> import_;
};

// Paints the sections as a filled profile and the track as a thin line over it, both scaled
// to fill the widget.
class GpsPreview : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void Show(const GpsImport* import);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GpsImport* import_ = nullptr;
};

} // namespace qex
