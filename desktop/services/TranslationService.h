#pragma once

#include <QObject>
#include <QString>

namespace zorvan_desktopclient {

// Announces a change of the user interface language.
class TranslationService : public QObject {
    Q_OBJECT

public:
    TranslationService() = default;

signals:
    void languageChange(QString language);
};

} // namespace zorvan_desktopclient
