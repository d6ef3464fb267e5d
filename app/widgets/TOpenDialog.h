#pragma once

#include "TFileDialog.h"

// The dialog that chooses a file to read.
class TOpenDialog : public TFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialog(QWidget* owner = nullptr);

protected:
    bool Saving() const override { return false; }
    QString AcceptText() const override;
};
