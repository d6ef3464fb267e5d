#pragma once

#include "TFileDialog.h"

// The dialog that chooses a file to write.
class TSaveDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget* owner = nullptr);

protected:
    bool Saving() const override { return true; }
    QString AcceptText() const override;
};
