#pragma once
// The SINTEGRA records of the documents and of the stock: the NF-e issued by the store (50 by rate
// and CFOP, 53 with substituted ICMS, 54 with their items and expenses), the month's initial stock
// count (74) and the stock items those records name (75).
#include "core/Currency.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Untsintegra {

// One NF-e of a closed day: its header with the counterparty already chosen.
struct DocumentoSintegra
{
    QString tipoOperacao; // "NFEVENDA", "NFESAIDA" or "NFEENTRADA"
    bool item = false;    // its lines name stock items ("ITEM"), not sale products
    QDate data;
    qint64 venda = 0, cliente = 0, numero = 0, cfopPadrao = 0;
    QString cnpj, ie, uf, serie;
    Currency frete, seguro, pisCofins, outras, bcSt, icmsSt;
    bool cancelada = false;
    int qtdeItem = 0; // every line of the sale, cancelled ones too
};

struct ItemDocumentoSintegra
{
    QDate data;
    qint64 venda = 0, lancto = 0, codigo = 0, cfop = 0;
    QString cst;
    Currency qtde, unitLiquido, totalLiquido, aliquota, reducao, bcIcms, vlrIcms, bcSt, vlrSt, ipi;
};

struct ContagemSintegra
{
    QDate referencia;
    qint64 item = 0;
    Currency qtde, valor;
};

struct DocumentosSintegra
{
    std::vector<DocumentoSintegra> documentos;   // in file order
    std::vector<ItemDocumentoSintegra> itens;      // by sale and line
    std::vector<ContagemSintegra> contagem;        // the initial count of the start's month
    std::map<qint64, std::pair<QString, QString>> itensEstoque; // stock item: description, unit
};

// Reads the NF-e of the period and, with Reg74, the initial count of the start date's month.
[[nodiscard]] bool LerDocumentosSintegra(int Loja, const QDate &Inicio, const QDate &Fim, bool Reg74, DocumentosSintegra &D);

using IncluirRegistro = std::function<void(quint16 Tipo, const QString &Linha)>;

// 50, 53 (Reg53) and 54 of the documents; the sale products of 54 join Produtos, with their net
// unit price in Precos (the lowest one).
void RegistrosDocumentos(const DocumentosSintegra &D, const LojaSintegra &Loja, bool Reg53, const IncluirRegistro &Incluir,
                         std::set<qint64> &Produtos, std::map<qint64, Currency> &Precos);
// 74 of the initial count.
void Registros74(const DocumentosSintegra &D, const IncluirRegistro &Incluir);
// 75 of the stock items named by 54 and 74, each once.
void Registros75Itens(const DocumentosSintegra &D, const QDate &Inicio, const QDate &Fim, const IncluirRegistro &Incluir);

} // namespace Untsintegra
