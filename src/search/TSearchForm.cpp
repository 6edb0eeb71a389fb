#include "search/TSearchForm.h"

namespace scrivora {

TSearchForm::TSearchForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Поиск записей"));
    setModal(false);
    resize(694, 375);
}

}  // namespace scrivora
