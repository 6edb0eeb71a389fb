#pragma once

#include <QIcon>
#include <QIconEngine>

namespace scrivora {

// An icon that stays legible on a dark window. The program's own icons, the style's and a light icon
// theme's are drawn for a light window, with dark lines and letters. On a dark window, where flipping
// the lightness of every pixel (each keeping its hue) makes more of an icon with dark ink stand out from
// the window, it is drawn flipped; a dark theme's icons, with light ink, stay as they are. On a light
// window every icon shows as drawn. The palette is read each time the icon is drawn, so a theme changed
// while the program runs is followed at the next repaint.
class LegibleIcon : public QIconEngine {
public:
    static QIcon of(const QIcon& drawn);

    // `image` as the icon would draw it on a window of colour `window`.
    static QImage legibleOn(const QImage& image, const QColor& window);
    // The share of the visible pixels of `image` that stand out from `window` (3:1, as WCAG asks of a
    // graphic).
    static double standingOut(const QImage& image, const QColor& window);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override { return drawn_.name(); }
    bool isNull() override { return drawn_.isNull(); }
    QString key() const override { return QStringLiteral("LegibleIcon"); }
    QIconEngine* clone() const override { return new LegibleIcon(drawn_); }

private:
    explicit LegibleIcon(QIcon drawn) : drawn_(std::move(drawn)) {}

    QIcon drawn_;
};

}  // namespace scrivora
