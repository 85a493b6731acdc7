/*
    A paint device that keeps the texts painted on it (text, position, font,
    pen colour and the clip they were drawn in) and draws nothing, so that a test can check what a
    delegate writes where without reading pixels.
*/

#ifndef TEXTRECORDER_H
#define TEXTRECORDER_H

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVector>

// Hands QPainter a private engine that appends a record for a text item and leaves the other
// primitives undrawn. The painter reports its state through updateState() before it draws, so the
// engine remembers pen, transform and clip, and drawTextItem() combines them with the item.
// Records pile up in drawing order for as long as the recorder lives, and texts() and find() give
// copies of them.
class TextRecorder : public QPaintDevice
{
public:
    struct Text {
        QString text;
        QPointF position; // of the base line's start, in device pixels
        QFont font;
        QColor colour;
        QRectF clip; // in device pixels; null when nothing clips the text
    };

    explicit TextRecorder(const QSize &size)
        : m_size(size)
    {
    }
    ~TextRecorder() override = default;

    QPaintEngine *paintEngine() const override
    {
        return &m_engine;
    }

    QVector<Text> texts() const
    {
        return m_engine.texts;
    }

    /// The recorded text equal to @p text; a text with an empty string when
    /// there is none.
    Text find(const QString &text) const
    {
        return find(m_engine.texts, text);
    }

    // Works on a list the caller already holds, such as an earlier texts() copy. When a text was
    // drawn twice, the earlier record wins.
    static Text find(const QVector<Text> &texts, const QString &text)
    {
        for (const Text &t : texts) {
            if (t.text == text) {
                return t;
            }
        }
        return Text();
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Pixels at 96 dpi in whole millimetres: 25.4 / 96 is written as 254 / 960 to stay in
            // integers, so 960 pixels give 254 mm and 100 pixels give 26.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as an integer multiplied by its fixed scale, so the scale
            // itself stands for a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating transforms or clips itself, so
        // positions arrive untransformed and drawTextItem() has to map them.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override
        {
            return true;
        }
        bool end() override
        {
            return true;
        }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen) {
                pen = state.pen();
            }
            // Taken over before the clip below, because clip paths and regions arrive in logical
            // coordinates and are mapped with it.
            if (state.state() & DirtyTransform) {
                transform = state.transform();
            }
            if (state.state() & DirtyClipEnabled) {
                clipOn = state.isClipEnabled();
            }
            if (state.state() & DirtyClipPath) {
                clipTo(state.clipOperation(), transform.map(state.clipPath()).boundingRect());
            }
            if (state.state() & DirtyClipRegion) {
                clipTo(state.clipOperation(), transform.map(QRegion(state.clipRegion())).boundingRect());
            }
        }
        void clipTo(Qt::ClipOperation operation, const QRectF &rect)
        {
            if (operation == Qt::NoClip) {
                clipOn = false;
                return;
            }
            // Intersects only with a clip that is active; otherwise the new rectangle replaces the
            // old one. With x from 0 to 100 active, an intersecting clip from 50 to 150 leaves 50
            // to 100.
            clip = operation == Qt::IntersectClip && clipOn ? clip.intersected(rect) : rect;
            clipOn = true;
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            texts.append(Text{item.text(), transform.map(p), item.font(), pen.color(), clipOn ? clip : QRectF()});
        }
        // QPaintEngine leaves drawPixmap() pure virtual, so an engine needs a body for it even
        // when it draws nothing.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override
        {
        }
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
        }
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override
        {
        }
        void drawPath(const QPainterPath &) override
        {
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override
        {
        }
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override
        {
        }
        void drawRects(const QRectF *, int) override
        {
        }
        void drawRects(const QRect *, int) override
        {
        }
        void drawLines(const QLineF *, int) override
        {
        }
        void drawLines(const QLine *, int) override
        {
        }
        void drawEllipse(const QRectF &) override
        {
        }
        void drawPoints(const QPointF *, int) override
        {
        }
        Type type() const override
        {
            return QPaintEngine::User;
        }

        QVector<Text> texts;
        QPen pen;
        QTransform transform;
        QRectF clip;
        bool clipOn = false;
    };

    QSize m_size;
    // Mutable because paintEngine() is const but has to return an engine the painter can change.
    mutable Engine m_engine;
};

#endif
