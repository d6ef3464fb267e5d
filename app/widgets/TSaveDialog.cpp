/*
 * Supplies the writing variant's options and the Greek accept-button text.
 */
#include "TSaveDialog.h"

TSaveDialog::TSaveDialog(QWidget* owner) : TFileDialog(owner) {
    set_Options(ofOverwritePrompt | ofHideReadOnly);
}

QString TSaveDialog::AcceptText() const {
    return QStringLiteral("Σώσιμο");
}
