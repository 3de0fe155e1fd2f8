#pragma once
// The fiscal document console's list and operations, without widgets: the search over the sales'
// NFC-e and CF-e SAT documents by period and status, the texts of each row's state, and the
// operations on the rows the operator marked (or the current row when none is marked):
// transmit again, ask the middleware, cancel. Each fiscal operation is a call into the invoice
// data module or the transmission pipeline.
#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class TMDCore;

namespace ConsultaNFCe {

enum class Periodo { DataCaixa, DataAutorizacao, DataEmissao };

struct Filtros
{
    QDate inicio, fim;
    Periodo periodo = Periodo::DataCaixa;
    // "Status Transmissão": none checked counts as "Todos".
    bool transmitido = false, pendente = true, todosTransmissao = false;
    // The advanced panel (applied only when shown).
    bool avancados = false;
    int pdv = 0;
    QString numeros;          // "129,301,302"
    int tipoDocumento = 0;    // 0 "TODOS", 1 "NFC-e", 2 "S@T"
    QString classes;          // the document classes checked (T C P O I R D E); empty with todosClasses
    bool todosClasses = true;
    int tipoVenda = 0;        // 0 "TODOS", 1..4
    QString controles;        // "8,458,965"
    QString situacoes;        // the sale states checked (A C F E)
    bool todasSituacoes = true;
    // The console opened from the pending-documents notice: classes P, R and O only, no period.
    bool somentePendentes = false;
};

struct Linha
{
    QDate CAI_DATA, VNE_DATAENVIO, VNE_DATAEMISSAO;
    QTime VNE_HORAEMISSAO;
    int VNE_NUMERO = 0;
    QString NUMERO_SERIE;
    QString VNE_MODELODOC2;
    int VNE_MODELODOC = 0;
    int VEN_TIPOVENDA = 0;
    qint64 CONTROLE_TIPOVENDA = 0;
    QString PDV_DESCRICAO;
    int PDV_CODIGO = 0;
    QString VEN_SITUACAO, VNE_STATUS, VNE_SITUACAOF, VNE_NOTAPENDENTE;
    Currency VEN_VLRTOTAL;
    int VNE_NOTAORIGINAL = 0;
    int VEN_CONTROLE = 0;
    int NumeroDeControle = 0;
    QString VNE_CHAVENFE, VNE_PROTOCOLO, VNE_SERIE;
    bool SELECIONADO = false;

    QString TipoDeVenda() const;
    QString StatusTransmissao() const;
    QString StatusDocumento() const;
    QString StatusVenda() const;
    QString TipoCancelamento() const;
};

// The state texts of a sale state S, a document status N and VNE_SITUACAOF.
QString StatusTransmissao(const QString &S, const QString &N, const QString &SF);
QString StatusDocumento(const QString &S, const QString &N, const QString &SF);

// Why a search did not run: the warning, and the field it concerns ("inicio", "fim").
struct Erro
{
    QString aviso;
    QString campo;
};

// The rows of the store's documents; false with the reason in `erro` (a bad date or list, or a
// failed query, told by the database part).
[[nodiscard]] bool Pesquisar(TMDCore &md, const Filtros &f, QList<Linha> &linhas, Erro &erro);

// The rows an operation acts on: the marked ones, or the current one when none is marked.
QList<int> Alvos(const QList<Linha> &linhas, int atual, bool desdeAtual = false);

// The operator's choice, kept while the list is read again after an operation: the documents
// marked and the current one, each known by its access key and by its sale (a document without a
// key yet, or one issued again under a new key, is still found).
struct Escolha
{
    struct Documento
    {
        QString chave;
        QDate CAI_DATA;
        int VEN_CONTROLE = 0;
        bool operator==(const Documento &) const = default;
    };
    QList<Documento> marcados;
    Documento atual;
    bool temAtual = false;
};
Escolha LerEscolha(const QList<Linha> &linhas, int atual);
// Marks the rows of the choice that are still listed; the row of its current document, or -1
// when that document is not listed any more.
int AplicarEscolha(QList<Linha> &linhas, const Escolha &escolha);

// The question that names the document before it is cancelled at the authority ("Confirma o
// cancelamento da NFC-e nº 3, de 15/12/2026, no valor de R$ 25,00?").
QString PerguntaCancelamento(const Linha &l);

// "Transmitir [F9]": what is pending is settled, a rejected or offline document is asked about
// and sent again when the authority does not know it. The middleware's notes go to `msgs`.
// False when no row was acted on.
bool Transmitir(TMDCore &md, const QList<Linha> &linhas, int atual, QStringList &msgs);
// F10: the middleware asked about the rows.
void ConsultarNotas(TMDCore &md, const QList<Linha> &linhas, int atual, QStringList &msgs);
// "Cancelar [F8]": from the current row on, authorised documents are cancelled (after the
// supervisor's authorisation when the sale type asks for it, and once the operator confirmed the
// document named by PerguntaCancelamento), rejected ones voided. False when a refused
// authorisation stopped the walk.
bool Cancelar(TMDCore &md, const QList<Linha> &linhas, int atual);

// "Imprimir [F6]": the marked rows' authorised NFC-e printed again with their items; a SAT row is
// not reprinted (told once). Returns how many were printed; the operator is told when no row was
// marked or none of the marked ones could be printed.
int Imprimir(TMDCore &md, const QList<Linha> &linhas);

// The columns of the list, in its order after the mark column: their captions, and the captions
// of the spreadsheet export (the list's columns and the sale number).
const QStringList &Colunas();
const QStringList &ColunasPlanilha();

// The list ordered by one of its columns (0 the first after the mark), keeping the order of equal
// rows. False when the column cannot be ordered.
[[nodiscard]] bool Ordenar(QList<Linha> &linhas, int coluna, bool descendente);

// "Exportar arquivo .XLS": a spreadsheet (SpreadsheetML, which spreadsheet programs open as .xls)
// with the captions in row 1 and one row per document from row 2, the sale state as its letter,
// amounts and numbers as numbers. Written whole or not at all; false with the reason.
QByteArray Planilha(const QList<Linha> &linhas);
[[nodiscard]] bool Exportar(const QList<Linha> &linhas, const QString &arquivo, QString &erro);

} // namespace ConsultaNFCe
