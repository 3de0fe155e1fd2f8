#pragma once
// What the SPED Fiscal and the electronic fiscal book (LFE) writers share: the "|"-separated
// register line, the count of lines per register that block 9 closes the file with, the lists of
// codes the document blocks collect for block 0, and the field formats. Each generation holds its
// own state, so two files written one after the other share nothing.
#include "core/Currency.h"

#include <QDate>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace Untsped {

// Lines of one register written so far.
struct TotRegSped
{
    QString Reg;
    quint32 Qtde = 0;
};
using VTotRegSped = std::vector<TotRegSped>;
// Counts one line of the register (appended with 1 when not in the table yet).
void IncRegSped(VTotRegSped &Totais, const QString &Registro);
// Appends the register with 0 without looking for it (an entry left at 0 gets no 9900 line).
void InicializarRegSped(VTotRegSped &Totais, const QString &Registro);

// A list of codes, each once, as "<code>" chained: "<12><123>".
void VerificarIncrementarLista(const QString &Codigo, QString &Lista);
QStringList CodigosDaLista(const QString &Lista);

// The same list held as the codes in the order they were first added and as a set, so that
// adding a code does not search every code before it.
struct ListaCodigos
{
    QStringList codigos;
    QSet<QString> presentes;
};
void VerificarIncrementarLista(const QString &Codigo, ListaCodigos &Lista);
QStringList CodigosDaLista(const ListaCodigos &Lista);

// Field formats. TruncaTexto: trimmed and cut to n characters (n below 1: 255).
QString TruncaTexto(const QString &Texto, int n);
// A rate text ("18,00", "7.5", "FF") as "0,00": 0 when it is not a number.
QString FormatarAliquotaSped(const QString &Aliquota);
// The rate text read as a number (decimal comma or point); 0 when it is not one.
Currency LerAliquota(const QString &Aliquota);
QString Data(const QDate &Dia);             // ddmmyyyy
QString Valor(Currency v, int Decimais = 2); // decimal comma, no grouping, halves away from zero
// n digits (Untfuncoes::SIAcertaNum), or empty when the text is blank.
QString DigitosOuVazio(const QString &Texto, int n);
QString Digitos(const QString &Texto, int n);
// Money rounded half away from zero.
Currency Arred(Currency v, int Decimais = 2);

// The code lists of one generation.
struct Listas
{
    ListaCodigos clientes, fornecedores, produtos, itensEstoque, unidades, naturezas, infComplementar, contas;
};

// One file being written: its lines, the line counter (the value of 9999), the register table, the
// code lists and whether a document named the store itself as participant.
struct Geracao
{
    QStringList linhas;
    quint32 contador = 0;
    VTotRegSped totais;
    Listas listas;
    bool participanteLoja = false;
    // While set, the lines written go to this device (in the single-byte code page, each ended by
    // CR LF) instead of the list: a long period's documents are not held in memory.
    QIODevice *desvio = nullptr;

    // Appends the register line of the fields (the first is the register code), counting it.
    void escrever(const QStringList &Campos);
    // Appends a line as it is, not counted.
    void acrescentar(const QString &Linha);
    // Inserts it at Posicao (then one further on), counting it.
    void inserir(int &Posicao, const QStringList &Campos);
};

// The lines of a block written after the blocks that follow it in the file (block 0): each
// counted as it is written, all put in at the position in one go by concluir.
class Insercao
{
public:
    Insercao(Geracao &G, int Posicao) : m_g(G), m_posicao(Posicao) {}
    void escrever(const QStringList &Campos);
    int linhas() const { return int(m_linhas.size()); }
    void concluir();

private:
    Geracao &m_g;
    int m_posicao;
    QStringList m_linhas;
};

QString Linha(const QStringList &Campos);

// Block 9 from the register table, appended: 9001, a 9900 per register with lines, the 9900 of
// 9900, 9990 and 9999, and 9990.
void GerarBloco9(Geracao &G);
// An empty block: X001 with "1" (and the complement, which carries its own closing "|"), X990 2.
void GerarBlocoVazio(Geracao &G, QChar Bloco, const QString &Complemento);
// The closing 9999 with every line of the file, itself included.
void Fechar(Geracao &G);

} // namespace Untsped

#include "core/db/DataSet.h"
#include "core/db/SqlValue.h"

#include <QHash>
#include <functional>

class FbLinha;

namespace Untsped {

// The store's registration with its city's and its accountant's city's codes (LOJ_UF and
// LOJ_CODMUNIBGE of the store's city, LOJ_CONTUF and LOJ_CONTCODMUNIBGE of the accountant's,
// CID_CODPAIS). A missing store reads as empty fields.
struct DadosLoja
{
    bool existe = false;
    QHash<QString, QString> campos;
    QString operator()(const char *Campo) const { return campos.value(QLatin1String(Campo)); }
};
[[nodiscard]] bool LerDadosLoja(int Loja, DadosLoja &Dados);

// A query's rows read by column name.
struct Consulta
{
    DataSetPtr ds;
    QString s(const char *Campo) const;
    Currency m(const char *Campo) const;
    qint64 n(const char *Campo) const;
    QDate d(const char *Campo) const;
    bool nulo(const char *Campo) const;
};
// Runs it (parameters bound) on the auxiliary component; false when it failed (error shown).
[[nodiscard]] bool Consultar(const QString &Sql, const SqlParams &Parametros, Consulta &C);

// One row of a query read a row at a time (LerLinhas): its fields taken by the position, in the
// reader's list, of the column the reader named; each column was looked up once per statement.
class RegistroLido
{
public:
    RegistroLido(const FbLinha &Linha, const std::vector<int> &Posicoes) : m_linha(Linha), m_pos(Posicoes) {}
    SqlValue v(int Coluna) const;
    QString s(int Coluna) const;
    Currency m(int Coluna) const;
    qint64 n(int Coluna) const;
    QDate d(int Coluna) const;
    bool nulo(int Coluna) const;

private:
    const FbLinha &m_linha;
    const std::vector<int> &m_pos;
};
// Runs the query on the auxiliary component and hands each row to the reader as it is fetched,
// keeping none. Colunas names the columns the reader takes, in the order of its positions; a
// name the statement does not give fails the query. False when it failed (error shown).
[[nodiscard]] bool LerLinhas(const QString &Sql, const SqlParams &Parametros, const std::vector<const char *> &Colunas,
                             const std::function<void(const RegistroLido &)> &Ler);

// The earlier descriptions of the goods (CADALTERACAOMERCADORIA) whose validity ended in the
// period, and the 0205 records of one product ('P') or stock item ('I') among them.
[[nodiscard]] bool LerAlteracoesMercadoria(int Loja, const QDate &Inicio, const QDate &Fim, Consulta &C);
QList<QStringList> Registros0205(const Consulta &C, QChar Tipo, qint64 Codigo);

inline QString v2(Currency v)
{
    return Valor(v, 2);
}
inline QString v3(Currency v)
{
    return Valor(v, 3);
}

} // namespace Untsped
