#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace skaki {

// Greek texts for what Qt draws itself (print, page set-up, colour and file
// dialogs, standard buttons, the edit fields' context menu): Qt ships no
// Greek translation of its own.
class GreekTranslator : public QTranslator {
    Q_OBJECT
public:
    explicit GreekTranslator(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> m_texts;
};

} // namespace skaki
