#pragma once
// A store installation for start-up tests: a fresh database pair, the two INI files in the
// data folder, and the rows of store 1, terminal 3 and the store's registrations.
#include "support/TestDatabase.h"

#include <QMap>
#include <QString>

class LojaTeste
{
public:
    LojaTeste();
    QString pasta() const { return db.dir(); }

    void escreverIni(const QString &nome, const QString &conteudo) const;
    void escreverInis() const;  // the standard pair: store 1, terminal 3
    // Runs one statement on its own attachment and commits.
    void executar(const QString &sql, const SqlParams &params = {}) const;
    // Writes the fiscal switches with their digest through the library.
    void gravarMendroCfg(const QMap<QString, QString> &valores) const;
    // Entries of the data folder (to show that nothing was written).
    QStringList conteudoPasta() const;

    TestDatabase db;
};
