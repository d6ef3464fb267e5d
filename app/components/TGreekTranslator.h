#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Greek texts for the standard dialogs Qt draws itself (print, page set-up,
// colour, file, and the standard buttons): Qt ships none of its own.
class TGreekTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit TGreekTranslator(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> FTexts;
};
