#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace scrivora {

// A pair of arrows beside a number edit, as the size spinner of the tool bar: each click steps the
// number shown in the edit by one within the limits, writes it back, then reports the click.
// The number typed into the edit is where the next click starts from.
class FontSizeUpDown : public QWidget {
    Q_OBJECT

public:
    FontSizeUpDown(QLineEdit& buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int position() const;
    void setPosition(int position);
    void stepBy(int steps);

signals:
    // After an arrow changed the number; `up` tells which arrow.
    void clicked(bool up);

private:
    QLineEdit& buddy_;
    int minimum_;
    int maximum_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace scrivora
