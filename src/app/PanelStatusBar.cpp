/*
 * A status bar made of fixed-width, sunken label panels, one per slot of panels_, all created in
 * the constructor. setPanelText and panelText index panels_ directly by Panel, so every Panel
 * value must be below panels_.size().
 */
#include "app/PanelStatusBar.h"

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

void PanelStatusBar::setPanelText(Panel panel, const QString& text) {
    panels_[panel]->setText(text);
}

QString PanelStatusBar::panelText(Panel panel) const {
    return panels_[panel]->text();
}

}  // namespace scrivora
