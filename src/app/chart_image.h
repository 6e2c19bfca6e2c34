// The chart widget: shows its bitmap pixel for pixel and reports presses and drags.
#pragma once

#include <functional>

#include <QImage>
#include <QPolygonF>
#include <QWidget>

namespace qex {

class ChartImage : public QWidget {
    Q_OBJECT
public:
    explicit ChartImage(QWidget* parent = nullptr);

    // The picture on screen, owned by the chart; its pixel (x, y) is the widget's pixel (x, y).
    void SetBitmap(const QImage* bitmap) { bitmap_ = bitmap; }
    const QImage* Bitmap() const { return bitmap_; }

    // A line shown over the bitmap (the traced edge of the overlay picture), in the pixels of the
    // chart's designed scale, as the overlay picture is placed; empty: none.
    void SetOverlayLine(QPolygonF line);
    const QPolygonF& OverlayLine() const { return overlayLine_; }
    // Where a point in designed pixels lies on the bitmap now (a fitted or zoomed chart moves it);
    // asked at each paint. None: where it stands.
    void SetDesignedToBitmap(std::function<QPointF(QPointF)> map) { designedToBitmap_ = std::move(map); }
    // The line where it is painted.
    QPolygonF ShownOverlayLine() const;
    // The next left press goes to pick (which must not raise) instead of MouseDown.
    void PickOnce(std::function<void(QPoint)> pick) { pick_ = std::move(pick); }
    bool Picking() const { return static_cast<bool>(pick_); }

signals:
    void Resized();
    // held: the buttons held after the press, including the one that caused it.
    void MouseDown(Qt::MouseButtons held, int x, int y);
    void MouseMove(Qt::MouseButtons held, int x, int y);
    // The wheel turned by notches (positive away from the user) over (x, y); altitude: with Ctrl.
    void WheelTurned(double notches, bool altitude, int x, int y);
    // A drag with the middle button moved by (dx, dy) since its last step.
    void MiddleDragged(int dx, int dy);
    void LeftDoubleClicked();
    // Shift + left drag: the range from the press's column to the pointer's; finished when
    // the button is let go.
    void RangeDragged(int fromX, int toX, bool finished);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage* bitmap_ = nullptr;
    QPolygonF overlayLine_;
    std::function<QPointF(QPointF)> designedToBitmap_;
    std::function<void(QPoint)> pick_;
    QPoint middleAt_;    // where the middle drag's last step ended
    int rangeFrom_ = -1; // column of the Shift + left press; -1 outside a range drag
};

} // namespace qex
