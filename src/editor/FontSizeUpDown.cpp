/*
 * Builds a two-arrow spinner stacked beside a line edit. The edit's text is the only stored value:
 * each click reads and clamps it, steps it, writes it back, then emits clicked.
 */
#include "editor/FontSizeUpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace scrivora {

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding an arrow repeats its click; taking no focus leaves keyboard focus where it was.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

FontSizeUpDown::FontSizeUpDown(QLineEdit& buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      minimum_(minimum),
      maximum_(maximum),
      up_(arrowButton(this, Qt::UpArrow)),
      down_(arrowButton(this, Qt::DownArrow)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

int FontSizeUpDown::position() const {
    bool ok = false;
    const int shown = buddy_.text().toInt(&ok);
    // Text that is not a number starts from the minimum; with limits 8 to 72, an empty edit plus
    // an up click gives 9, and 100 plus a down click gives 71.
    return ok ? std::clamp(shown, minimum_, maximum_) : minimum_;
}

void FontSizeUpDown::setPosition(int position) {
    buddy_.setText(QString::number(std::clamp(position, minimum_, maximum_)));
}

void FontSizeUpDown::stepBy(int steps) {
    setPosition(position() + steps);
    emit clicked(steps > 0);
}

}  // namespace scrivora
