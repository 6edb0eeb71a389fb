#include "window/PanelStatusBar.h"

#include <QLabel>

namespace scrivora {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFixedWidth(PanelWidths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        addWidget(label);
        panels_[i] = label;
    }
}

// The widths suit the narrow fonts of the system the panels were designed on; a wider desktop font
// would cut "Зашифрованная запись" or the seconds of a date, so a panel widens to fit its text.
void PanelStatusBar::setPanelText(Panel panel, const QString& text) {
    QLabel& label = *panels_[panel];
    label.setText(text);
    const int frame = 2 * (label.frameWidth() + label.margin()) + label.indent() + 2 * label.fontMetrics().averageCharWidth();
    const int needed = label.fontMetrics().horizontalAdvance(text) + frame;
    if (needed > label.width()) label.setFixedWidth(needed);
}

QString PanelStatusBar::panelText(Panel panel) const {
    return panels_[panel]->text();
}

}  // namespace scrivora
