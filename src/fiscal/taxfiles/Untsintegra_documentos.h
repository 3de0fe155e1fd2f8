#pragma once
// The SINTEGRA records of the documents and of the stock: the goods receipts and the NF-e issued by
// the store (50 by rate and CFOP, 53 with substituted ICMS, 54 with their items and expenses), the
// transport documents received (70), the month's initial stock count (74) and the stock items
// those records name (75).
#include "core/Currency.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Untsintegra {

// One document of the period: a goods receipt of a supplier ("ENTRADA") or an NF-e of a closed
// day, with its counterparty's registration as stored.
struct DocumentoSintegra
{
    QString tipoOperacao; // "ENTRADA", "NFEENTRADA", "NFESAIDA" or "NFEVENDA"
    bool item = false;    // its lines name stock items ("ITEM"), not sale products
    QDate data;
    qint64 venda = 0;     // the NF-e's sale; 0 for a receipt
    qint64 cliente = 0;   // the customer of an NF-e, the supplier of a receipt
    qint64 numero = 0, cfopPadrao = 0, modelo = 55;
    QString nota;         // the document number as text (the receipt's own, the NF-e's number)
    QString cnpj, ie, uf, serie, emitente = QStringLiteral("P"), codAntecipacao;
    Currency frete, seguro, pisCofins, outras, bcSt, icmsSt;
    bool cancelada = false;
    int qtdeItem = 0; // every line of the document, cancelled ones too
};

struct ItemDocumentoSintegra
{
    QDate data;
    qint64 venda = 0, cliente = 0, lancto = 0, codigo = 0, cfop = 0;
    QString nota;  // of a receipt's line; empty for an NF-e's
    QString cst;
    QString subst = QStringLiteral("N"); // 'S': its ICMS is substituted
    // bcSt: an NF-e line's substituted base; a receipt line's exact base (quantity x unit base),
    // which its document's record 50 sums
    Currency qtde, unitLiquido, totalLiquido, aliquota, reducao, bcIcms, vlrIcms, bcSt, vlrSt, ipi;
    Currency descto; // percent, receipts only
};

// A transport document received (a model of record 70).
struct TransporteSintegra
{
    qint64 fornecedor = 0, modelo = 0, cfop = 0;
    QDate data;
    QString cnpj, ie, uf, serie, subserie, nota, modFrete;
    Currency total, baseIcms, icms, isenta, outras;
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
    std::vector<ItemDocumentoSintegra> itens;      // by document and line
    std::vector<TransporteSintegra> transportes;   // by date, supplier and number
    std::vector<ContagemSintegra> contagem;        // the initial count of the start's month
    std::map<qint64, std::pair<QString, QString>> itensEstoque; // stock item: description, unit
};

// Reads the NF-e of the period; with Entradas the goods receipts and transport documents of the
// period too, and with Reg74 the initial count of the start date's month.
[[nodiscard]] bool LerDocumentosSintegra(int Loja, const QDate &Inicio, const QDate &Fim, bool Entradas, bool Reg74,
                                         DocumentosSintegra &D);

using IncluirRegistro = std::function<void(quint16 Tipo, const QString &Linha)>;

// 50, 53 (Reg53) and 54 of the documents; the sale products of 54 join Produtos, with their net
// unit price in Precos (the lowest one).
void RegistrosDocumentos(const DocumentosSintegra &D, const LojaSintegra &Loja, bool Reg53, const IncluirRegistro &Incluir,
                         std::set<qint64> &Produtos, std::map<qint64, Currency> &Precos);
// 70 of the transport documents.
void Registros70(const DocumentosSintegra &D, const IncluirRegistro &Incluir);
// 74 of the initial count.
void Registros74(const DocumentosSintegra &D, const IncluirRegistro &Incluir);
// 75 of the stock items named by 54 and 74, each once.
void Registros75Itens(const DocumentosSintegra &D, const QDate &Inicio, const QDate &Fim, const IncluirRegistro &Incluir);

} // namespace Untsintegra
