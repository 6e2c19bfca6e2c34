/*
 * Lets the user pick tracks and settings for a GPS import and shows the outcome before it is
 * accepted. Changes to the inputs lead to Recompute, which reads the widgets afresh, runs the
 * whole import and either fills import_ or leaves it empty with the error in the summary. The OK
 * button and the preview follow from that one result. The preview holds only a pointer to it, so
 * it has to be told of each new result before it paints again.
 */
#include "app/gps_import_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "io/track_geodesy.h"
#include "model/number_text.h"

namespace qex {

namespace {

// Whole metres without an exponent: 12.6 gives "13".
QString Metres(double value) { return QString::number(value, 'f', 0); }

QString Text(const MessageTable& messages, MessageKey key) { return QString::fromStdString(messages[key]); }
// The form of key's text for count.
QString Count(const MessageTable& messages, MessageKey key, long long count) {
    return QString::fromStdString(CountForm(messages[key], count));
}

} // namespace

// The GPX content and the name are kept for the life of the dialog, because each recomputation
// imports from them again.
GpsImportDialog::GpsImportDialog(GpxContent gpx, std::string name, const std::string& terrainFolder,
                                 const MessageTable& messages, ChooseFolder chooseFolder, QWidget* parent)
    : QDialog(parent), gpx_(std::move(gpx)), name_(std::move(name)), messages_(messages),
      chooseFolder_(std::move(chooseFolder)) {
    setObjectName("gpsImportDialog");
    // The fields start from the defaults of the options type itself, so the dialog has no second
    // set of numbers to keep in step.
    const GpsImportOptions defaults;
    const auto field = [this](const char* name, Extended value) {
        auto* edit = new QLineEdit(QString::fromStdString(FloatToStr(value)), this);
        edit->setObjectName(name);
        edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 10);
        return edit;
    };
    const auto label = [this](const char* name, QWidget* buddy) {
        auto* text = new QLabel(this);
        text->setObjectName(name);
        text->setBuddy(buddy);
        return text;
    };
    tolerance_ = field("toleranceField", defaults.tolerance);
    smoothing_ = field("smoothingField", defaults.smoothing);
    terrainFolder_ = new QLineEdit(QString::fromStdString(terrainFolder), this);
    terrainFolder_->setObjectName("terrainField");
    auto* chooseTerrain = new QToolButton(this);
    chooseTerrain->setObjectName("chooseTerrainButton");
    chooseTerrain->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    trackList_ = new QTreeWidget(this);
    trackList_->setObjectName("trackList");
    trackList_->setRootIsDecorated(false);
    trackList_->setColumnCount(4);
    trackList_->setMaximumHeight(trackList_->fontMetrics().lineSpacing() * 7);
    ListTracks();
    waypoints_ = new QCheckBox(this);
    waypoints_->setObjectName("waypointsBox");
    preview_ = new GpsPreview(this);
    preview_->setObjectName("preview");
    preview_->setMinimumSize(440, 180);
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);
    // Room for two lines from the start keeps the preview above from changing height when the
    // summary wraps to a second line.
    summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 2);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");

    auto* fields = new QHBoxLayout;
    fields->addWidget(label("toleranceLabel", tolerance_));
    fields->addWidget(tolerance_);
    fields->addSpacing(16);
    fields->addWidget(label("smoothingLabel", smoothing_));
    fields->addWidget(smoothing_);
    fields->addStretch(1);
    auto* terrain = new QHBoxLayout;
    terrain->addWidget(label("terrainLabel", terrainFolder_));
    terrain->addWidget(terrainFolder_, 1);
    terrain->addWidget(chooseTerrain);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(terrain);
    layout->addWidget(label("tracksLabel", trackList_));
    layout->addWidget(trackList_);
    layout->addWidget(waypoints_);
    layout->addWidget(preview_, 1);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    // Only the user's typing raises textEdited, so no recomputation runs inside a text set
    // by the program.
    connect(tolerance_, &QLineEdit::textEdited, this, [this] { Recompute(); });
    connect(smoothing_, &QLineEdit::textEdited, this, [this] { Recompute(); });
    connect(waypoints_, &QCheckBox::clicked, this, [this] { Recompute(); });
    // editingFinished also comes when the field merely loses the focus. Typing sets the modified
    // flag, so leaving the field untouched runs no import, and a path is looked up once it is
    // complete instead of at each key.
    connect(terrainFolder_, &QLineEdit::editingFinished, this, [this] {
        if (terrainFolder_->isModified()) Recompute();
        terrainFolder_->setModified(false);
    });
    connect(chooseTerrain, &QToolButton::clicked, this, [this] { ChooseTerrainFolder(); });
    // Connected after the list is filled: the program's checks are no choice to import.
    connect(trackList_, &QTreeWidget::itemChanged, this, [this] { Recompute(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first run brings the summary, the OK button and the preview in line with the starting
    // values.
    Recompute();
}

bool GpsImportDialog::WaypointCheckpoints() const { return waypoints_->isChecked(); }

// Spaces around a typed or pasted path are dropped, and the result is UTF-8.
std::string GpsImportDialog::TerrainFolder() const { return terrainFolder_->text().trimmed().toStdString(); }

// A row per track and route, checked as DefaultTracks chooses.
void GpsImportDialog::ListTracks() {
    QStringList headers;
    // The four column titles are parts of a single message, taken by position.
    for (std::size_t part = 0; part < 4; ++part)
        headers << QString::fromStdString(MessagePart(messages_[MsgTrackColumns], part));
    trackList_->setHeaderLabels(headers);
    const std::vector<std::size_t> chosen = DefaultTracks(gpx_);
    // Row t stands for track t, and Recompute turns row numbers straight back into track indexes.
    // So a track without points still gets its row, and the list must not be sorted.
    for (std::size_t t = 0; t < gpx_.tracks.size(); ++t) {
        const GpsTrack& track = gpx_.tracks[t];
        // Part 1 of the message names a route and part 0 a track. The number counts from 1 over
        // both kinds: an unnamed entry at index 2 gets 3.
        const QString unnamed = QString::fromStdString(MessagePart(messages_[MsgUnnamedTrack], track.route ? 1 : 0))
                                    .arg(static_cast<qulonglong>(t + 1));
        // The last distance is the length in metres, shown below in kilometres: 12345 becomes
        // "12.3 km". With fewer than two points there is no length to measure, and 0 stands in.
        const double length = track.points.size() < 2 ? 0 : TrackDistances(track.points).back();
        // "2024-06-01T08:00:00Z" as "2024-06-01 08:00".
        const QString time = QString::fromStdString(track.time).left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
        auto* item =
            new QTreeWidgetItem(trackList_, {track.name.empty() ? unnamed : QString::fromStdString(track.name),
                                             QString::number(track.points.size()),
                                             QString::number(length / 1000, 'f', 1) + QStringLiteral(" km"), time});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // A track without points stays visible but greyed out, so the user cannot check it.
        item->setFlags(track.points.empty() ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The state is set even when it is Unchecked, because an item without a check state shows
        // no box at all.
        item->setCheckState(0,
                            std::find(chosen.begin(), chosen.end(), t) != chosen.end() ? Qt::Checked : Qt::Unchecked);
    }
    for (int c = 0; c < 4; ++c) trackList_->resizeColumnToContents(c);
}

// No folder from the callback leaves field and result as they are. Setting the text from here
// raises no textEdited and clears the modified flag, so the recomputation has to be called for
// directly.
void GpsImportDialog::ChooseTerrainFolder() {
    const std::optional<QString> folder = chooseFolder_(this, terrainFolder_->text());
    if (!folder) return;
    terrainFolder_->setText(*folder);
    Recompute();
}

// The old result is dropped before the fields are read, so a failure at any step leaves none, and
// the code after the catch needs only import_ to tell success from failure. Until Show at the end,
// the preview's pointer is out of date: nothing in between may process events or repaint.
void GpsImportDialog::Recompute() {
    // A field being typed is no error worth a box: the summary says what is wrong and OK
    // waits until the fields convert.
    import_.reset();
    // Only Error is turned into summary text, whether a field or the import raises it; other
    // exceptions leave the method.
    try {
        GpsImportOptions options;
        options.tolerance = static_cast<double>(StrToFloat(tolerance_->text().toStdString()));
        options.smoothing = static_cast<double>(StrToFloat(smoothing_->text().toStdString()));
        options.waypointCheckpoints = waypoints_->isChecked();
        options.terrainFolder = TerrainFolder();
        for (int row = 0; row < trackList_->topLevelItemCount(); ++row)
            if (trackList_->topLevelItem(row)->checkState(0) == Qt::Checked)
                options.tracks.push_back(static_cast<std::size_t>(row));
        // Thrown so that an empty choice takes the same way to the summary as a failed conversion.
        if (options.tracks.empty()) throw Error(messages_[MsgNoTrackChosen]);
        import_ = ImportGpsTrack(gpx_, name_, options);
    } catch (const Error& e) {
        summary_->setText(QString::fromStdString(e.what()));
    }
    if (import_) {
        const auto sections = static_cast<long long>(import_->profile.sections.size());
        // The count is passed twice: Count uses it to choose the form of the text, and arg puts
        // the number in.
        QString summary = Count(messages_, MsgGpsSummary, sections)
                              .arg(sections)
                              .arg(Metres(import_->ascent), Metres(import_->descent));
        // With the box checked, the number of checkpoints is shown even when it is 0; gaps and
        // terrain points are mentioned only when there are some.
        if (WaypointCheckpoints()) {
            const auto checkpoints = static_cast<long long>(import_->checkpoints.size());
            summary += QStringLiteral(", ") + Count(messages_, MsgCheckpointCount, checkpoints).arg(checkpoints);
        }
        if (!import_->gaps.empty()) {
            const auto gaps = static_cast<long long>(import_->gaps.size());
            summary += QStringLiteral(", ") + Count(messages_, MsgGapsJoined, gaps).arg(gaps);
        }
        if (import_->fromTerrain > 0) {
            const auto points = static_cast<long long>(import_->fromTerrain);
            summary += QStringLiteral(", ") + Count(messages_, MsgTerrainPoints, points).arg(points);
        }
        // The tolerance is rounded up to a tenth, so the figure shown is not below the one used:
        // 12.31 becomes 123.1, then 124, and shows as 12.4.
        if (import_->toleranceRaised)
            summary += QStringLiteral("; ") +
                       Text(messages_, MsgToleranceRaised)
                           .arg(QString::fromStdString(FloatToStr(std::ceil(import_->tolerance * 10) / 10)));
        summary_->setText(summary);
    }
    // Without a result OK is off, and the preview gets null, which empties it.
    okButton_->setEnabled(import_.has_value());
    preview_->Show(import_ ? &*import_ : nullptr);
}

// Keeps the pointer and not a copy, so the caller must keep the import alive and call again when
// it is replaced or dropped. update() only schedules the painting, which reads the import later.
void GpsPreview::Show(const GpsImport* import) {
    import_ = import;
    update();
}

// Draws the imported sections as a filled area and the track as a black line over it on the same
// scale, so that differences between them show. With no import, or fewer than two track points,
// only the white ground and the frame appear.
void GpsPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!import_ || import_->track.size() < 2) return;

    const auto& track = import_->track;
    double low = track.front().altitude, high = low;
    for (const ProfileSample& s : track) {
        low = std::min(low, s.altitude);
        high = std::max(high, s.altitude);
    }
    std::vector<QPointF> corners;
    // The section ends are converted from kilometres to metres to match the track's distances.
    // They also widen the range of heights, since an end may lie above or below the whole track.
    // The code below takes corners.back(), so it needs at least one end.
    for (const ProfilePlace& end : SectionEnds(import_->profile)) {
        corners.emplace_back(static_cast<double>(end.km * 1000), static_cast<double>(end.altitude));
        low = std::min(low, corners.back().y());
        high = std::max(high, corners.back().y());
    }
    // Track distances are counted from the first point, which need not be at 0. The longer of
    // track and sections sets the scale, so neither runs past the right edge.
    const double length = std::max(track.back().distance - track.front().distance, corners.back().x());
    const double margin = 4, w = width() - 2 * margin, h = height() - 2 * margin;
    // At least 10 m fill the height: a track that varies by 2 m takes up a fifth of it and does
    // not look like mountains, and a level one causes no division by zero.
    const double span = std::max(high - low, 10.0);
    // Pixel rows grow downwards, so the height is subtracted: with low 100 and span 200, an
    // altitude of 100 lands on the bottom margin, 200 halfway up and 300 on the top margin.
    const auto at = [&](double d, double a) {
        return QPointF(margin + d / length * w, margin + h - (a - low) / span * h);
    };

    // The outline starts and ends on the base line at low, which closes it into an area that can
    // be filled.
    QPainterPath sections(at(0, low));
    for (const QPointF& c : corners) sections.lineTo(at(c.x(), c.y()));
    sections.lineTo(at(corners.back().x(), low));
    sections.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sections, QColor(120, 200, 120));
    painter.setPen(QPen(QColor(0, 100, 0), 1));
    painter.drawPath(sections);

    // The track thinned to a point per pixel column or so: a million points draw no better.
    QPolygonF line;
    // This leaves about four points per pixel column: at a width of 440, a million points give
    // 1000000 / 1760 = 568 as the step. For a short track the division gives 0, and without the
    // minimum of 1 the loop would never advance.
    const std::size_t step = std::max<std::size_t>(1, track.size() / static_cast<std::size_t>(4 * width()));
    for (std::size_t i = 0; i < track.size(); i += step)
        line << at(track[i].distance - track.front().distance, track[i].altitude);
    // The step may pass over the last point, so it is added here to carry the line to its end; if
    // the loop already took it, the repeat changes nothing.
    line << at(track.back().distance - track.front().distance, track.back().altitude);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(line);
}

} // namespace qex
