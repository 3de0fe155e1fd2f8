#pragma once
// The product price file that other programs of the store read: "preco" + the store's CNPJ digits
// + "_" + the moment (ddmmyyyyhhnnss) + "_v100.CSV", a header of the field names and one line per
// price level of every active product, separated by ";".
#include <QDateTime>
#include <QString>

class TMDCore;

// The central data module's price query (qrExpPreco).
QString qrExpPreco();

struct ArquivoPreco
{
    bool ok = false;
    QString arquivo; // the file's full name
    QString erro;    // why it was not written
};

// Writes the price file into Pasta (a path separator is added when missing) whole or not at all.
// A failed query has been shown by the database layer; erro then says the data could not be read.
ArquivoPreco GerarArquivoPreco(TMDCore &m, const QString &Pasta, const QDateTime &Momento);
