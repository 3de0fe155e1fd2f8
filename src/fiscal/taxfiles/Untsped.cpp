/*
 * Builds the "|"-separated register lines of a fiscal text file and reads the database rows that
 * feed them. A Geracao carries the state of one file: a line written through escrever, inserir or
 * an Insercao moves its counter and its register table together. GerarBloco9 turns that table into
 * the 9900 lines and Fechar turns the counter into the 9999 total, so they come after the other
 * blocks, in that order. Queries go through MDDatabase, either into a data set read by column name
 * (Consulta) or one row at a time (LerLinhas).
 */
#include "fiscal/taxfiles/Untsped.h"

#include "core/Untfuncoes_number.h"

#include <algorithm>

namespace Untsped {

// The table keeps the order in which registers first appear, and GerarBloco9 emits its 9900 lines
// in that order.
void IncRegSped(VTotRegSped &Totais, const QString &Registro)
{
    for (TotRegSped &t : Totais)
        if (t.Reg == Registro) {
            ++t.Qtde;
            return;
        }
    Totais.push_back({Registro, 1});
}

// Called ahead of the lines, it fixes the register's place in the 9900 order. If the register is
// already in the table, IncRegSped keeps counting on the first entry and this one stays at 0.
void InicializarRegSped(VTotRegSped &Totais, const QString &Registro)
{
    Totais.push_back({Registro, 0});
}

void VerificarIncrementarLista(const QString &Codigo, QString &Lista)
{
    if (Codigo.trimmed().isEmpty())
        return;
    // The brackets make the search match whole codes: "12" is not found in "<123>" because "<12>"
    // is what is looked for.
    const QString item = QLatin1Char('<') + Codigo + QLatin1Char('>');
    if (!Lista.contains(item))
        Lista += item;
}

QStringList CodigosDaLista(const QString &Lista)
{
    QStringList codigos;
    // "<12><123>" splits into "<12" and "<123", and dropping the first character gives "12" and
    // "123". A code must therefore hold no ">".
    for (const QString &parte : Lista.split(QLatin1Char('>'), Qt::SkipEmptyParts))
        codigos << parte.mid(1);
    return codigos;
}

void VerificarIncrementarLista(const QString &Codigo, ListaCodigos &Lista)
{
    if (Codigo.trimmed().isEmpty())
        return;
    // The set answers whether the code is known and the list keeps the order, so both must be
    // filled together.
    if (!Lista.presentes.contains(Codigo)) {
        Lista.presentes.insert(Codigo);
        Lista.codigos << Codigo;
    }
}

QStringList CodigosDaLista(const ListaCodigos &Lista)
{
    return Lista.codigos;
}

QString TruncaTexto(const QString &Texto, int n)
{
    // a cut that ends on a blank leaves no trailing blank in the field
    QString t = Texto.trimmed().left(n < 1 ? 255 : n);
    // "AB CD" cut to 3 is "AB ", which becomes "AB".
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

Currency LerAliquota(const QString &Aliquota)
{
    bool ok = false;
    // "18,00" is parsed as "18.00"; a text that fromString refuses, such as "FF", ends as zero
    // through ok.
    const Currency v = Currency::fromString(QString(Aliquota).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? v : Currency();
}

QString FormatarAliquotaSped(const QString &Aliquota)
{
    return Valor(LerAliquota(Aliquota));
}

QString Data(const QDate &Dia)
{
    return Dia.isValid() ? Dia.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString Valor(Currency v, int Decimais)
{
    // the money type holds four decimals: more are zeros
    const int d = std::min(Decimais, 4);
    // With 6 decimals, 12.5 is formatted with four ("12,5000") and then padded with "00". With 0
    // or fewer there is no decimal part and no padding.
    return v.format(d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0"))
         + QString(std::max(Decimais - 4, 0), QLatin1Char('0'));
}

QString Digitos(const QString &Texto, int n)
{
    return Untfuncoes::SIAcertaNum(Texto, n);
}

QString DigitosOuVazio(const QString &Texto, int n)
{
    return Texto.trimmed().isEmpty() ? QString() : Digitos(Texto, n);
}

Currency Arred(Currency v, int Decimais)
{
    return v.roundTo(Decimais, Currency::Rounding::HalfUp);
}

// An empty field keeps its place: A, empty, B gives "|A||B|".
QString Linha(const QStringList &Campos)
{
    return QLatin1Char('|') + Campos.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The parameter hides the function Linha here, so callers pass a line already built. Neither the
// counter nor the table moves; a caller that wants the line counted does both itself.
void Geracao::acrescentar(const QString &Linha)
{
    if (desvio)
        desvio->write(Linha.toLatin1() + "\r\n");
    else
        linhas << Linha;
}

// Campos must not be empty, since its first field is the key in the register table.
void Geracao::escrever(const QStringList &Campos)
{
    acrescentar(Linha(Campos));
    ++contador;
    IncRegSped(totais, Campos.first());
}

// Works on the list in memory even while desvio is set. Posicao moves on, so successive calls land
// one after the other in call order.
void Geracao::inserir(int &Posicao, const QStringList &Campos)
{
    linhas.insert(Posicao++, Linha(Campos));
    ++contador;
    IncRegSped(totais, Campos.first());
}

// The counter and the table move at once, while the line waits in m_linhas. Until concluir runs,
// the Geracao counts lines it does not yet hold.
void Insercao::escrever(const QStringList &Campos)
{
    m_linhas << Linha(Campos);
    ++m_g.contador;
    IncRegSped(m_g.totais, Campos.first());
}

// m_posicao is an index into the list as it stands now: lines appended since the constructor do no
// harm, but lines put in before that index would shift the place. Emptying m_linhas makes a second
// call insert nothing.
void Insercao::concluir()
{
    QStringList todas;
    todas.reserve(m_g.linhas.size() + m_linhas.size());
    todas << m_g.linhas.mid(0, m_posicao) << m_linhas << m_g.linhas.mid(m_posicao);
    m_g.linhas.swap(todas);
    m_linhas.clear();
}

void GerarBloco9(Geracao &G)
{
    // 9001 enters the table before the loop so that it gets its own 9900 line.
    IncRegSped(G.totais, QStringLiteral("9001"));
    // Leaves the table alone, because the loop below is iterating over it and an append could
    // invalidate the iteration.
    const auto linha = [&G](const QStringList &c) {
        G.linhas << Linha(c);
        ++G.contador;
    };
    linha({QStringLiteral("9001"), QStringLiteral("0")});
    int n = 0;
    for (const TotRegSped &t : G.totais)
        if (t.Qtde > 0) {
            linha({QStringLiteral("9900"), t.Reg, QString::number(t.Qtde)});
            ++n;
        }
    // With 0000, 0001 and 9001 in the table, n is 3: three 9900 lines plus these three make 6.
    // Block 9 then has 9001, those 6, 9990 and 9999, which is the 9 that n + 6 gives.
    linha({QStringLiteral("9900"), QStringLiteral("9900"), QString::number(n + 3)});
    linha({QStringLiteral("9900"), QStringLiteral("9990"), QStringLiteral("1")});
    linha({QStringLiteral("9900"), QStringLiteral("9999"), QStringLiteral("1")});
    linha({QStringLiteral("9990"), QString::number(n + 6)});
}

void GerarBlocoVazio(Geracao &G, QChar Bloco, const QString &Complemento)
{
    const QString b(Bloco);
    QString abertura = Linha({b + QStringLiteral("001"), QStringLiteral("1")});
    if (!Complemento.trimmed().isEmpty())
        abertura += Complemento;
    // The complement is already formatted text, so the line cannot go through escrever and is
    // counted by hand. Block D without a complement gives "|D001|1|" and "|D990|2|".
    G.acrescentar(abertura);
    ++G.contador;
    IncRegSped(G.totais, b + QStringLiteral("001"));
    G.escrever({b + QStringLiteral("990"), QStringLiteral("2")});
}

void Fechar(Geracao &G)
{
    // Raised before the line is built, so that the total includes the 9999 line itself.
    ++G.contador;
    G.linhas << Linha({QStringLiteral("9999"), QString::number(G.contador)});
}

} // namespace Untsped

#include "core/ParteAtual.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"

namespace Untsped {

bool LerDadosLoja(int Loja, DadosLoja &Dados)
{
    Dados = {};
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT L.*, C.CID_UF AS LOJ_UFCIDADE, C.CID_CODIBGE AS LOJ_CODMUNIBGE, C.CID_CODPAIS, "
                           "CC.CID_UF AS LOJ_CONTUF, CC.CID_CODIBGE AS LOJ_CONTCODMUNIBGE FROM CADLOJA L "
                           "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = L.CID_CODIGO "
                           "LEFT JOIN CADCIDADE CC ON CC.CID_CODIGO = L.CID_CODIGOCONT WHERE L.LOJ_CODIGO = :L"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}})
        != TMDDatabase::rsOk)
        return false;
    // A store that is not found is still a successful read: the result is true with existe false,
    // and false is kept for a failed query.
    if (ds->Eof())
        return true;
    Dados.existe = true;
    for (const FieldDef &f : ds->fieldDefs())
        Dados.campos.insert(f.name, ds->FieldByName(f.name).asString());
    // the state is the store's city's
    Dados.campos.insert(QStringLiteral("LOJ_UF"), Dados(("LOJ_UFCIDADE")).trimmed().toUpper());
    return true;
}

// Like the readers below, takes the value from the row the data set is on, so Consultar must have
// filled ds.
QString Consulta::s(const char *Campo) const
{
    return ds->FieldByName(QLatin1String(Campo)).asString();
}

Currency Consulta::m(const char *Campo) const
{
    return ds->FieldByName(QLatin1String(Campo)).asCurrency();
}

qint64 Consulta::n(const char *Campo) const
{
    return ds->FieldByName(QLatin1String(Campo)).asInteger();
}

QDate Consulta::d(const char *Campo) const
{
    return ds->FieldByName(QLatin1String(Campo)).asDate();
}

bool Consulta::nulo(const char *Campo) const
{
    return ds->FieldByName(QLatin1String(Campo)).isNull();
}

bool Consultar(const QString &Sql, const SqlParams &Parametros, Consulta &C)
{
    return MDDatabase->Consultar(Sql, C.ds, TMDDatabase::ibtAuxiliar, Parametros) == TMDDatabase::rsOk;
}

// Coluna is an index into the reader's list of names, not into the SELECT. For a SELECT of A, B
// read with the list B, A, m_pos is {1, 0} and v(0) gives B. The object only refers to the row and
// the positions, so it must not be kept after the reader returns.
SqlValue RegistroLido::v(int Coluna) const
{
    return m_linha.valor(m_pos[size_t(Coluna)]);
}

QString RegistroLido::s(int Coluna) const
{
    return v(Coluna).asString();
}

Currency RegistroLido::m(int Coluna) const
{
    return v(Coluna).asCurrency();
}

qint64 RegistroLido::n(int Coluna) const
{
    return v(Coluna).asInteger();
}

QDate RegistroLido::d(int Coluna) const
{
    return v(Coluna).asDate();
}

bool RegistroLido::nulo(int Coluna) const
{
    return v(Coluna).isNull();
}

bool LerLinhas(const QString &Sql, const SqlParams &Parametros, const std::vector<const char *> &Colunas,
               const std::function<void(const RegistroLido &)> &Ler)
{
    std::vector<int> posicoes;
    const auto colunas = [&](const std::vector<FieldDef> &campos) {
        // Positions are rebuilt from scratch, so they stay parallel to Colunas if the callback
        // runs again.
        posicoes.clear();
        for (const char *nome : Colunas) {
            const QLatin1String n(nome);
            const auto c = std::find_if(campos.begin(), campos.end(),
                                        [&](const FieldDef &f) { return f.name.compare(n, Qt::CaseInsensitive) == 0; });
            if (c == campos.end())
                throw FbError({}, 0, QStringLiteral("Coluna %1 ausente da consulta.").arg(n));
            posicoes.push_back(int(c - campos.begin()));
        }
    };
    return MDDatabase->ConsultarLinhas(Sql, TMDDatabase::ibtAuxiliar, Parametros, colunas,
                                       [&](const FbLinha &l) { Ler(RegistroLido(l, posicoes)); })
        == TMDDatabase::rsOk;
}

bool LerAlteracoesMercadoria(int Loja, const QDate &Inicio, const QDate &Fim, Consulta &C)
{
    return Consultar(QStringLiteral("SELECT ALM_TIPO, ALM_CODIGO, ALM_DESCRICAOANT, ALM_DTINICIO, ALM_DTFIM, ALM_CODIGOANT "
                                    "FROM CADALTERACAOMERCADORIA WHERE LOJ_CODIGO = :L AND ALM_DTFIM BETWEEN :I AND :F "
                                    "ORDER BY ALM_TIPO, ALM_CODIGO, ALM_SEQUENCIA"),
                     {{"L", Loja}, {"I", Inicio}, {"F", Fim}}, C);
}

// Walks the whole data set and leaves it at its end, so it must not be called from inside a loop
// over the same Consulta. The order of the records is that of the query.
QList<QStringList> Registros0205(const Consulta &C, QChar Tipo, qint64 Codigo)
{
    QList<QStringList> r;
    for (C.ds->First(); !C.ds->Eof(); C.ds->Next())
        if (C.s("ALM_TIPO").trimmed() == QString(Tipo) && C.n("ALM_CODIGO") == Codigo)
            r << QStringList{QStringLiteral("0205"), TruncaTexto(C.s("ALM_DESCRICAOANT"), 255), Data(C.d("ALM_DTINICIO")),
                             Data(C.d("ALM_DTFIM")), TruncaTexto(C.s("ALM_CODIGOANT"), 255)};
    return r;
}

} // namespace Untsped
