/*
 * Holds four lists of product discount rules in memory, with the customer list of one day, and
 * writes them back to the database. Carregar fills the rule lists and copies the delivery one; the
 * edit methods then change rows in place by their index in the list. Gravar writes rules and
 * customers in one transaction, compares the delivery rows with the copy, and after the commit
 * sends the lines gathered in slZuntFood. Carregar has to run before any edit, because the indices
 * point into its lists, and CarregarClientes before customers are saved, because it sets the day
 * their SQL uses.
 */
#include "loyalty/Untregrasdesconto.h"

#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <algorithm>

namespace Untregrasdesconto {

MENDRO_REGISTRO_GANCHOS(Ganchos)

namespace {

// Anything but an exact capital "S", an empty text included, becomes "N", so a flag passed through
// here is never stored blank.
QString sn(const QString &v) { return v == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); }

// "#####0.00#": two decimals at least, three at most, "." as separator.
QString valorPlataforma(Currency v)
{
    // At most one zero is dropped, which keeps two decimals: 5 becomes "5.000" and then "5.00",
    // 1.25 becomes "1.25", and 1.255 stays as it is.
    QString t = v.roundTo(3, Currency::Rounding::HalfUp).toString(3);
    if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

// The non-modal "Aguarde, processando..." while the lists are read or written; closed on every
// way out, before any message of the end.
class Aguarde
{
public:
    Aguarde() { Untfuncoes::Mensagem(kAtencao, texto(), false, false); }
    ~Aguarde() { fechar(); }
    void fechar()
    {
        // The flag makes a second call do nothing, so the destructor does not close the message
        // again after an explicit fechar().
        if (m_aberto)
            Untfuncoes::Mensagem(kAtencao, texto(), false, false, false);
        m_aberto = false;
    }
    // A copy would close the same message a second time from its own destructor.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    static QString texto() { return kAguardeProcessando; }
    bool m_aberto = true;
};

} // namespace

QString NomeTipoVenda(int Tipo)
{
    switch (Tipo) {
    case tvBalcao: return QStringLiteral("Balcão");
    case tvDelivery: return QStringLiteral("Delivery");
    case tvMesa: return QStringLiteral("Mesa");
    case tvCartao: return QStringLiteral("Cartão");
    default: return {};
    }
}

QString Regra::DESC_PRODUTO() const
{
    // The separator appears only when the level has a description: "Pizza" with "Grande" gives
    // "Pizza / Grande", and with a blank level just "Pizza".
    const QString nivel = PNI_DESCRICAO.trimmed();
    return PRO_DESCRICAO.trimmed() + (nivel.isEmpty() ? QString() : QStringLiteral(" / ") + nivel);
}

QString Regra::DESC_MOMENTO() const
{
    // A moment that is neither "S" nor "C", such as the empty one of a row without a rule, shows
    // as blank.
    return PDE_MOMENTO == QLatin1String("S")   ? QStringLiteral("Sempre")
           : PDE_MOMENTO == QLatin1String("C") ? QStringLiteral("Conforme Solicit.")
                                               : QString();
}

QString Regra::DESC_TIPO() const
{
    return PDE_TIPO == QLatin1String("%") ? QStringLiteral("Perc.") : PDE_TIPO == QLatin1String("$") ? QStringLiteral("Valor") : QString();
}

QString ClienteDesconto::DESC_VALIDADE() const
{
    // Only the unit is returned, without the number. Validity 0 stands for no end, as in the check
    // made by IncluirCliente.
    return CDE_VALIDADE == 0 ? QStringLiteral("Sempre") : CDE_VALIDADE == 1 ? QStringLiteral("Dia") : QStringLiteral("Dias");
}

TelaRegras::TelaRegras(TMDCore &m, int Loja) : m_md(m), m_loja(Loja) {}

bool TelaRegras::SincronizadoMatriz() const
{
    // Either setting is enough, and Gravar then returns Nada before it touches the database.
    return MDSettings(m_md).bCFG_SINCREGRADESCTO || MDSettings(m_md).ConfiguracaoAtiva(QStringLiteral("CFG_SINCALTREGRADESCTO"));
}

bool TelaRegras::Carregar()
{
    // The lists are emptied before the first query, so after a false return the sale types already
    // read are filled, and the failing one and those after it are empty.
    for (auto &l : m_listas)
        l.clear();
    Aguarde aguarde;
    for (int t = 1; t <= 4; ++t) {
        DataSetPtr ds;
        // The left joins keep products that have no level or no rule, and a product with three
        // levels gives three rows. The sale type is tested inside the join: in the WHERE clause it
        // would drop the products that have no rule for that type.
        if (MDDatabase(m_md).Consultar(
                QStringLiteral(
                    "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, PN.PNI_DESCRICAO, PN.PNI_NIVEL, PN.PNI_VALOR, PD.PRO_CODIGO AS PROCODIGO, "
                    "P.GRP_CODIGO, PD.PDE_MOMENTO, PD.PDE_TIPO, PD.PDE_VALOR, PD.PDE_QTDEMIN, PD.PDE_ATIVO, PD.PDE_CLIENTELISTA "
                    "FROM CADPRODUTO P "
                    "LEFT JOIN CADPRODUTONIVEL PN ON (PN.LOJ_CODIGO = P.LOJ_CODIGO AND PN.PRO_CODIGO = P.PRO_CODIGO) "
                    "LEFT JOIN CADPRODUTODESCTO PD ON (PD.LOJ_CODIGO = P.LOJ_CODIGO AND PD.PRO_CODIGO = P.PRO_CODIGO "
                    "AND PD.PDE_TIPOVENDA = :T AND PD.PNI_NIVEL = PN.PNI_NIVEL) "
                    "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' ORDER BY 6, 2, 4"),
                ds, TMDDatabase::ibtAuxiliar, {{"T", t}, {"LOJ", m_loja}})
            != TMDDatabase::rsOk)
            return false;
        auto &lista = m_listas[size_t(t - 1)];
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Regra r;
            r.PRO_CODIGO = int(ds->Field(0).asInteger());
            r.PRO_DESCRICAO = ds->Field(1).asString();
            r.PNI_DESCRICAO = ds->Field(2).asString();
            r.PNI_NIVEL = int(ds->Field(3).asInteger());
            r.PNI_VALOR = ds->Field(4).asCurrency();
            // Field 5 comes from the rule table, so a null there means no stored row. Gravar
            // chooses between UPDATE and INSERT by this flag.
            r.PROCODIGO = !ds->Field(5).isNull();
            r.GRP_CODIGO = int(ds->Field(6).asInteger());
            r.PDE_TIPOVENDA = t;
            r.PDE_MOMENTO = ds->Field(7).asString();
            r.PDE_TIPO = ds->Field(8).asString();
            r.PDE_VALOR = ds->Field(9).asCurrency(); // a null reads as 0
            r.PDE_QTDEMIN = ds->Field(10).asCurrency();
            r.PDE_ATIVO = ds->Field(11).asString();
            r.PDE_CLIENTELISTA = ds->Field(12).asString();
            // Type and value count only with moment "S", so leftovers in the table are dropped
            // here, as DefinirMomento does on an edit. This comes before the delivery copy is
            // taken, so the cleaning alone is not seen as a change.
            if (r.PDE_MOMENTO != QLatin1String("S")) {
                r.PDE_TIPO.clear();
                r.PDE_VALOR = Currency();
            }
            lista.push_back(r);
        }
    }
    // Gravar compares the delivery rows with this copy and ForcarSincronizacao reads its lines
    // from it, so the edit methods must leave it alone.
    m_deliveryAnt = m_listas[tvDelivery - 1];
    bMudouValoresGrid = false;
    return true;
}

std::vector<int> TelaRegras::Filtrar(int Tipo, int Grupo, int Produto, const QString &Descricao, bool PorCodigo) const
{
    const auto &l = lista(Tipo);
    std::vector<int> v;
    for (int i = 0; i < int(l.size()); ++i) {
        const Regra &r = l[size_t(i)];
        // Group and product filters of 0 or less are off; those given must all match.
        if (r.PRO_CODIGO <= 0 || (Grupo > 0 && r.GRP_CODIGO != Grupo) || (Produto > 0 && r.PRO_CODIGO != Produto))
            continue;
        // The search is case-sensitive: "pizza" does not find "PIZZA". An empty text matches every
        // description.
        if (!Descricao.isEmpty() && !r.PRO_DESCRICAO.contains(Descricao, Qt::CaseSensitive))
            continue;
        v.push_back(i);
    }
    // The indices are sorted and the list itself stays put: codes 30, 10, 20 give 1, 2, 0. The
    // sort is stable, so rows with an equal key, such as the levels of one product, keep their
    // order in the list.
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
        const Regra &x = l[size_t(a)], &y = l[size_t(b)];
        return PorCodigo ? x.PRO_CODIGO < y.PRO_CODIGO : x.PRO_DESCRICAO < y.PRO_DESCRICAO;
    });
    return v;
}

void TelaRegras::DefinirAtivo(int Tipo, int Indice, const QString &v)
{
    // Only the first letter is kept, in capitals, so "sim" becomes "S". Indice is a position in
    // the whole list, not on the screen, and must be valid, as it is not checked here or in the
    // other edit methods.
    lista(Tipo)[size_t(Indice)].PDE_ATIVO = v.left(1).toUpper();
    bMudouValoresGrid = true;
}

void TelaRegras::DefinirMomento(int Tipo, int Indice, const QString &v)
{
    Regra &r = lista(Tipo)[size_t(Indice)];
    r.PDE_MOMENTO = v.left(1).toUpper();
    // Without this a row changed from "S" to "C" would keep a type and value that DefinirTipo and
    // DefinirValor refuse to edit.
    if (r.PDE_MOMENTO != QLatin1String("S")) {
        r.PDE_TIPO.clear();
        r.PDE_VALOR = Currency();
    }
    bMudouValoresGrid = true;
}

bool TelaRegras::DefinirTipo(int Tipo, int Indice, const QString &v)
{
    Regra &r = lista(Tipo)[size_t(Indice)];
    // A refusal leaves both the row and bMudouValoresGrid untouched, so it does not count as a
    // change.
    if (r.PDE_MOMENTO != QLatin1String("S"))
        return false;
    r.PDE_TIPO = v.left(1);
    bMudouValoresGrid = true;
    return true;
}

bool TelaRegras::DefinirValor(int Tipo, int Indice, Currency v)
{
    Regra &r = lista(Tipo)[size_t(Indice)];
    if (r.PDE_MOMENTO != QLatin1String("S"))
        return false;
    // Three decimals are kept, halves going up: 2.3456 becomes 2.346. This is also the precision
    // that LinhaZuntFood writes.
    r.PDE_VALOR = v.roundTo(3, Currency::Rounding::HalfUp);
    bMudouValoresGrid = true;
    return true;
}

void TelaRegras::DefinirQtdeMin(int Tipo, int Indice, Currency v)
{
    lista(Tipo)[size_t(Indice)].PDE_QTDEMIN = v.roundTo(3, Currency::Rounding::HalfUp);
    bMudouValoresGrid = true;
}

void TelaRegras::DefinirClienteLista(int Tipo, int Indice, const QString &v)
{
    lista(Tipo)[size_t(Indice)].PDE_CLIENTELISTA = v.left(1).toUpper();
    bMudouValoresGrid = true;
}

void TelaRegras::Limpar(int Tipo, const std::vector<int> &Mostradas)
{
    lb_Limpar = true;
    for (int i : Mostradas) {
        Regra &r = lista(Tipo)[size_t(i)];
        // The row stays in the list and keeps PROCODIGO, so Gravar overwrites its stored rule with
        // these blank values rather than deleting it.
        r.PDE_ATIVO = QStringLiteral("N");
        r.PDE_CLIENTELISTA.clear();
        r.PDE_MOMENTO.clear();
        r.PDE_TIPO.clear();
        r.PDE_VALOR = Currency();
        r.PDE_QTDEMIN = Currency();
    }
}

QString TelaRegras::ValidarAvancado(bool AlgumaMarcada, bool AtivoVazio, bool MomentoVazio, bool TipoVazio, bool ClienteListaVazio,
                                    bool OrigemVazia)
{
    // The tests run in this order and stop at the first hit: with both AtivoVazio and MomentoVazio
    // set, only the message for Ativo comes back.
    if (!AlgumaMarcada)
        return QStringLiteral("Nenhuma opção marcada para configuração.");
    if (AtivoVazio)
        return QStringLiteral("Especifique um valor para Ativo.");
    if (MomentoVazio)
        return QStringLiteral("Digite um valor para Momento.");
    if (TipoVazio)
        return QStringLiteral("Digite um valor para Tipo.");
    if (ClienteListaVazio)
        return QStringLiteral("Digite um valor para Apenas Clientes da Lista.");
    if (OrigemVazia)
        return QStringLiteral("Digite um Tipo de Venda para Importar.");
    return {};
}

void TelaRegras::AplicarAvancado(int Tipo, const std::vector<int> &Mostradas, const OpcoesAvancado &o)
{
    for (int i : Mostradas) {
        Regra &r = lista(Tipo)[size_t(i)];
        // An option without a value leaves the field of each row as it was, so one run can change
        // a single column.
        if (o.Ativo)
            r.PDE_ATIVO = o.Ativo->left(1);
        if (o.ClienteLista)
            r.PDE_CLIENTELISTA = o.ClienteLista->left(1);
        if (o.Momento)
            r.PDE_MOMENTO = o.Momento->left(1);
        if (o.QtdeMinima)
            r.PDE_QTDEMIN = o.QtdeMinima->roundTo(3, Currency::Rounding::HalfUp);
        // With moment "C" the type and value are emptied even when the panel supplies them, which
        // keeps the rule that they go with moment "S" only.
        if (o.Momento && *o.Momento == QLatin1String("C")) {
            r.PDE_TIPO.clear();
            r.PDE_VALOR = Currency();
        } else {
            if (o.Tipo)
                r.PDE_TIPO = o.Tipo->left(1);
            if (o.Valor)
                r.PDE_VALOR = o.Valor->roundTo(3, Currency::Rounding::HalfUp);
        }
    }
    bMudouValoresGrid = true;
}

void TelaRegras::CopiarTipoVenda(int Destino, const std::vector<int> &Mostradas, int Origem, const std::vector<int> &OrigemMostradas)
{
    // Rows are paired by position and not by product code, so both index lists have to be filtered
    // and sorted alike for a product to receive its own values. With five rows shown here and
    // three in the source, the last two are blanked.
    for (size_t k = 0; k < Mostradas.size(); ++k) {
        Regra &r = lista(Destino)[size_t(Mostradas[k])];
        if (k < OrigemMostradas.size()) {
            const Regra &s = lista(Origem)[size_t(OrigemMostradas[k])];
            // Only the rule fields are copied. PROCODIGO must stay as it is, because it tells
            // whether the destination, and not the source, has a stored row.
            r.PDE_ATIVO = s.PDE_ATIVO;
            r.PDE_MOMENTO = s.PDE_MOMENTO;
            r.PDE_QTDEMIN = s.PDE_QTDEMIN;
            r.PDE_TIPO = s.PDE_TIPO;
            r.PDE_CLIENTELISTA = s.PDE_CLIENTELISTA;
            r.PDE_VALOR = s.PDE_VALOR;
        } else {
            r.PDE_ATIVO.clear();
            r.PDE_MOMENTO.clear();
            r.PDE_QTDEMIN = Currency();
            r.PDE_TIPO.clear();
            r.PDE_CLIENTELISTA.clear();
            r.PDE_VALOR = Currency();
        }
    }
    bMudouValoresGrid = true;
}

bool TelaRegras::CarregarClientes(const QDate &Dia)
{
    // The day is set before the query, so after a failure it is already the new one, with an empty
    // list that gives Gravar nothing to write for it.
    m_dia = Dia;
    m_clientes.clear();
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT CD.CLI_CODIGO, C.CLI_NOME, CD.CDE_VALIDADE FROM CADCLIENTEDESCTO CD "
                                                  "INNER JOIN CADCLIENTE C ON (CD.LOJ_CODIGO = C.LOJ_CODIGO AND CD.CLI_CODIGO = C.CLI_CODIGO) "
                                                  "WHERE CD.LOJ_CODIGO = :LOJ AND CD.CDE_DATA = :DIA ORDER BY C.CLI_NOME"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"DIA", Dia}})
        != TMDDatabase::rsOk)
        return false;
    // Rows read from the table start with marker 0, which makes Gravar update them.
    for (ds->First(); !ds->Eof(); ds->Next())
        m_clientes.push_back({int(ds->Field(0).asInteger()), ds->Field(1).asString(), int(ds->Field(2).asInteger()), 0});
    return true;
}

std::vector<int> TelaRegras::ClientesMostrados() const
{
    std::vector<int> v;
    // The result holds positions in m_clientes. Removed entries are skipped here but stay in the
    // vector, since Gravar needs them to delete their rows.
    for (int i = 0; i < int(m_clientes.size()); ++i)
        if (m_clientes[size_t(i)].NOVO >= 0)
            v.push_back(i);
    std::stable_sort(v.begin(), v.end(), [this](int a, int b) { return m_clientes[size_t(a)].CLI_NOME < m_clientes[size_t(b)].CLI_NOME; });
    return v;
}

bool TelaRegras::VerificarGrupo(int Grupo, QString &Descricao)
{
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT GRP_ATIVO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                                  "AND GRP_ATIVO = 'S' AND GRP_CODIGO = :G"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"G", Grupo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        // A failed query and a missing or inactive group end in the same message, and Descricao is
        // left unchanged.
        Avisos::aviso(QStringLiteral("Grupo de produto não encontrado."));
        return false;
    }
    Descricao = ds->FieldByName(QStringLiteral("GRP_DESCRICAO")).asString().trimmed();
    return true;
}

QString TelaRegras::DescricaoProduto(int Produto) const
{
    // PRO_ATIVO is not tested, so an inactive product also gives its description. A failed query
    // returns an empty text, like an unknown code, and shows no message.
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :P"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"P", Produto}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->Field(0).asString().trimmed();
}

bool TelaRegras::NomeCliente(int Cliente, QString &Nome)
{
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT CLI_NOME FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :C"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"C", Cliente}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Avisos::aviso(QStringLiteral("Cliente não encontrado."));
        return false;
    }
    // Nome is written only on success; the caller's text survives a failure.
    Nome = ds->Field(0).asString();
    return true;
}

bool TelaRegras::IncluirCliente(int Cliente, int Validade)
{
    QString nome;
    if (!NomeCliente(Cliente, nome))
        return false;
    // Validity counts the first day: an entry of the 10th for 3 days ends on 10 + 3 - 1 = 12, so
    // it blocks the 12th but not the 13th. Entries of the day itself are left out of the query,
    // because the loop over m_clientes deals with them.
    DataSetPtr ds;
    // An "always" entry on another day, or an earlier entry still valid on this day.
    if (MDDatabase(m_md).Consultar(
            QStringLiteral("SELECT CDE_DATA, CDE_VALIDADE FROM CADCLIENTEDESCTO WHERE LOJ_CODIGO = :LOJ AND CDE_DATA <> :DIA "
                           "AND CLI_CODIGO = :C AND CDE_VALIDADE = 0 "
                           "UNION SELECT CDE_DATA, CDE_VALIDADE FROM CADCLIENTEDESCTO WHERE LOJ_CODIGO = :LOJ AND CDE_DATA <> :DIA "
                           "AND CDE_DATA < :DIA AND CLI_CODIGO = :C AND (CDE_DATA + CDE_VALIDADE - 1) >= :DIA ORDER BY 2"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", m_loja}, {"DIA", m_dia}, {"C", Cliente}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty()) {
        // The rows come ordered by validity, so an "always" entry, with 0, is first and decides
        // the message when both kinds exist.
        const QString dia = ds->Field(0).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        const int validade = int(ds->Field(1).asInteger());
        Avisos::aviso(validade > 0 ? QStringLiteral("Esse cliente já possui uma regra lançada para a data ") + dia
                                         + QStringLiteral(" com validade para ") + QString::number(validade) + QStringLiteral(" dias.")
                                   : QStringLiteral("Esse cliente possui uma regra com validade para SEMPRE lançada para a data ") + dia
                                         + QStringLiteral("."));
        return false;
    }
    for (ClienteDesconto &c : m_clientes) {
        if (c.CLI_CODIGO != Cliente)
            continue;
        // Taking back a removal restores the marker from before it. A stored entry must return to
        // 0 and not 1, because its row is still in the table and an INSERT would duplicate it. The
        // entry keeps the validity it had; Validade is used only for a new one.
        if (c.NOVO == -1)
            c.NOVO = 0;
        else if (c.NOVO == -2)
            c.NOVO = 1;
        return true; // already listed: back in the list, never twice
    }
    m_clientes.push_back({Cliente, nome, Validade, 1});
    return true;
}

void TelaRegras::ExcluirCliente(int Cliente)
{
    // The entry is marked and not erased, so that Gravar knows which stored rows to delete. One
    // added since the last save goes to -2, for which nothing is written, and one already removed
    // keeps its marker.
    for (ClienteDesconto &c : m_clientes)
        if (c.CLI_CODIGO == Cliente)
            c.NOVO = c.NOVO == 1 ? -2 : c.NOVO == 0 ? -1 : c.NOVO;
}

void TelaRegras::DefinirValidadeTodos(int Validade)
{
    // Removed entries keep their validity, so one put back later by IncluirCliente returns with
    // its old value.
    for (ClienteDesconto &c : m_clientes)
        if (c.NOVO >= 0)
            c.CDE_VALIDADE = Validade;
}

QString TelaRegras::LinhaZuntFood(const Regra &r, bool Limpar)
{
    // The seven fields have a fixed order. Product 12, active, moment "S", 10 percent and minimum
    // quantity 1 give "12|1|S|S|P|10.00|1.000". Any type other than "%", an empty one included, is
    // sent as "V".
    return QStringList{QString::number(r.PRO_CODIGO), Limpar ? QStringLiteral("0") : QStringLiteral("1"), r.PDE_ATIVO, r.PDE_MOMENTO,
                       r.PDE_TIPO == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"), valorPlataforma(r.PDE_VALOR),
                       r.PDE_QTDEMIN.roundTo(3, Currency::Rounding::HalfUp).toString(3)}
        .join(QLatin1Char('|'));
}

bool TelaRegras::enviarPlataforma(const QStringList &linhas)
{
    QStringList retorno;
    // The result has three cases: true when accepted, false when refused or failed, and no value
    // when the integration is not there.
    const auto r = chamarOuAvisar(Ganchos::instancia().EnviRequProdDesc, {true, QStringLiteral("O envio das regras ao Zunt Food")}, linhas,
                                  retorno);
    if (r.value_or(false))
        return true;
    if (!r.has_value())
        return false; // the missing integration was told
    // The text shown is the fifth field of the first answer line, as section counts from 0:
    // "a|b|c|d|texto" gives "texto".
    if (!retorno.isEmpty())
        Untfuncoes::Mensagem(QStringLiteral("Mensagem retorno Webservice ZuntFood"), retorno.first().section(QLatin1Char('|'), 4, 4));
    else
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Falha ao enviar requisição para o WebService."));
    return false;
}

TelaRegras::Gravacao TelaRegras::Gravar(bool Completa, int TipoMostrado)
{
    if (SincronizadoMatriz())
        return Gravacao::Nada;
    TMDDatabase &db = MDDatabase(m_md);
    Aguarde aguarde;
    // Each failed write leaves through here. The rollback undoes rules and customers together, and
    // the waiting message is closed before the warning appears.
    const auto falhar = [&] {
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        aguarde.fechar();
        Avisos::aviso(QStringLiteral("Erro ao gravar configuração."));
        return Gravacao::Falha;
    };
    // From here to the commit, the writes must go to ibtPrincipal, the database on which the
    // transaction was opened.
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (Completa) {
        for (int t = 1; t <= 4; ++t) {
            for (Regra &r : lista(t)) {
                // The cleaned flags are put back in the list, so memory matches what is stored and
                // the comparison below sees "N" rather than a blank.
                r.PDE_ATIVO = sn(r.PDE_ATIVO);
                r.PDE_CLIENTELISTA = sn(r.PDE_CLIENTELISTA);
                const SqlParams p{{"LOJ", m_loja},          {"PRO", r.PRO_CODIGO},     {"NIV", r.PNI_NIVEL},
                                  {"TV", t},                {"M", r.PDE_MOMENTO},      {"TP", r.PDE_TIPO},
                                  {"V", r.PDE_VALOR},       {"Q", r.PDE_QTDEMIN},      {"A", r.PDE_ATIVO},
                                  {"CL", r.PDE_CLIENTELISTA}};
                // Every row is written, changed or not, so a full save also creates rows for
                // levels that had no rule.
                const QString sql =
                    r.PROCODIGO
                        ? QStringLiteral("UPDATE CADPRODUTODESCTO SET PDE_MOMENTO = :M, PDE_TIPO = :TP, PDE_VALOR = :V, PDE_QTDEMIN = :Q, "
                                         "PDE_ATIVO = :A, PDE_CLIENTELISTA = :CL WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                         "AND PDE_TIPOVENDA = :TV AND PNI_NIVEL = :NIV")
                        : QStringLiteral("INSERT INTO CADPRODUTODESCTO (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PDE_TIPOVENDA, PDE_MOMENTO, "
                                         "PDE_TIPO, PDE_VALOR, PDE_QTDEMIN, PDE_ATIVO, PDE_CLIENTELISTA) "
                                         "VALUES (:LOJ, :PRO, :NIV, :TV, :M, :TP, :V, :Q, :A, :CL)");
                if (db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
                    return falhar();
                // Lines are gathered only when delivery is the sale type on screen, and rules
                // limited to listed customers are left out.
                if (t == tvDelivery && TipoMostrado == tvDelivery && r.PDE_CLIENTELISTA != QLatin1String("S")) {
                    // The value is compared at two decimals and the minimum quantity at three:
                    // going from 10.001 to 10.004 is no change of value, as both round to 10.00,
                    // while the same step in quantity is one.
                    const auto ant = std::find_if(m_deliveryAnt.cbegin(), m_deliveryAnt.cend(),
                                                  [&](const Regra &a) { return a.PRO_CODIGO == r.PRO_CODIGO; });
                    // The snapshot's values as loaded: a level that had no stored rule (no flags yet)
                    // is told on its first save, as it is stored now.
                    const bool mudou = ant == m_deliveryAnt.cend() || ant->PDE_ATIVO != r.PDE_ATIVO || ant->PDE_MOMENTO != r.PDE_MOMENTO
                                       || ant->PDE_TIPO != r.PDE_TIPO
                                       || ant->PDE_VALOR.roundTo(2, Currency::Rounding::HalfUp) != r.PDE_VALOR.roundTo(2, Currency::Rounding::HalfUp)
                                       || ant->PDE_QTDEMIN.roundTo(3, Currency::Rounding::HalfUp) != r.PDE_QTDEMIN.roundTo(3, Currency::Rounding::HalfUp)
                                       || ant->PDE_CLIENTELISTA != r.PDE_CLIENTELISTA;
                    if (mudou)
                        slZuntFood << LinhaZuntFood(r, lb_Limpar);
                }
            }
        }
    }
    // The date stays invalid until CarregarClientes has run; without a day there is no customer
    // list to save.
    if (m_dia.isValid()) {
        for (const ClienteDesconto &c : m_clientes) {
            const SqlParams p{{"LOJ", m_loja}, {"C", c.CLI_CODIGO}, {"DIA", m_dia}, {"V", c.CDE_VALIDADE}};
            QString sql;
            if (c.NOVO == 1)
                sql = QStringLiteral("INSERT INTO CADCLIENTEDESCTO (LOJ_CODIGO, CLI_CODIGO, CDE_DATA, CDE_VALIDADE) VALUES (:LOJ, :C, :DIA, :V)");
            else if (c.NOVO == -1)
                sql = QStringLiteral("DELETE FROM CADCLIENTEDESCTO WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :C AND CDE_DATA = :DIA");
            else if (c.NOVO == 0)
                sql = QStringLiteral("UPDATE CADCLIENTEDESCTO SET CDE_VALIDADE = :V WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :C AND CDE_DATA = :DIA");
            else
                continue; // added and removed again: nothing to write
            // The DELETE has no :V, so its parameter list leaves the validity out.
            const SqlParams q = c.NOVO == -1 ? SqlParams{{"LOJ", m_loja}, {"C", c.CLI_CODIGO}, {"DIA", m_dia}} : p;
            if (db.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, q) != TMDDatabase::rsOk)
                return falhar();
        }
    }
    // Closed by hand because enviarPlataforma may show messages further down, while the destructor
    // would run only at the return.
    aguarde.fechar();
    // The commit comes before the sending, so a refusal by the platform does not undo the saved
    // rules.
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // What is stored now is the day's list as it stands: the entries added count as stored and
    // the removed ones are gone, so a later save of the same list (the screen stays open after a
    // save on leaving the day or the tab) updates them instead of inserting them a second time,
    // which the table's key would refuse, rolling back the rules saved with them.
    std::erase_if(m_clientes, [](const ClienteDesconto &c) { return c.NOVO < 0; });
    for (ClienteDesconto &c : m_clientes)
        c.NOVO = 0;
    // The rules inserted now have their stored row.
    if (Completa)
        for (auto &l : m_listas)
            for (Regra &r : l)
                r.PROCODIGO = true;
    MDLogs(m_md).GravarLogBD(m_loja, 40, 2, QStringLiteral("Regras de desconto gravadas"));
    // Lines left from an earlier refused sending count too, so a save without new changes still
    // tries them again.
    if (slZuntFood.isEmpty())
        return Gravacao::Gravado;
    const bool aceito = enviarPlataforma(slZuntFood);
    // Refused lines stay for the next save or for ForcarSincronizacao. The database is written in
    // both cases, and GravadoFechar tells the caller that the platform accepted as well.
    if (aceito)
        slZuntFood.clear();
    return aceito ? Gravacao::GravadoFechar : Gravacao::Gravado;
}

bool TelaRegras::ForcarSincronizacao()
{
    // A level without a stored rule has no flags and fails these tests. The action is always "1"
    // here, whatever lb_Limpar says.
    for (const Regra &r : m_deliveryAnt)
        if (r.PDE_ATIVO == QLatin1String("S") && !r.PDE_MOMENTO.isEmpty() && r.PDE_CLIENTELISTA == QLatin1String("N"))
            slZuntFood << LinhaZuntFood(r, false);
    // The lines still waiting from a refused save go with them; accepted or not, all are dropped.
    const bool aceito = enviarPlataforma(slZuntFood);
    slZuntFood.clear();
    return aceito;
}

} // namespace Untregrasdesconto
