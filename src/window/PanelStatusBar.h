#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

namespace scrivora {

// The main window's status bar: four panels of fixed width, addressed by index.
class PanelStatusBar : public QStatusBar {
    Q_OBJECT

public:
    enum Panel { CaretPanel = 0, DatePanel = 1, ModePanel = 2, RecordKindPanel = 3 };
    static constexpr std::array<int, 4> PanelWidths{200, 300, 250, 150};

    explicit PanelStatusBar(QWidget* parent = nullptr);

    void setPanelText(Panel panel, const QString& text);
    QString panelText(Panel panel) const;

private:
    std::array<QLabel*, 4> panels_{};
};

}  // namespace scrivora
