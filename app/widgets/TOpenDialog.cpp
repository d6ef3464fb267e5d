/*
 * Supplies the reading variant's options and the Greek accept-button text.
 */
#include "TOpenDialog.h"

TOpenDialog::TOpenDialog(QWidget* owner) : TFileDialog(owner) {
    set_Options(ofFileMustExist | ofHideReadOnly);
}

QString TOpenDialog::AcceptText() const {
    return QStringLiteral("'Ανοιγμα");
}
