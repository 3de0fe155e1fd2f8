// The product update: the head office's catalogue file applied to the store in one transaction.
#include "sync/AtualizacaoTabelas.h"
#include "sync/AtualizacaoTabelas_p.h"
#include "sync/AvisosComunicacao.h"
#include "sync/CardapioWeb.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_cipher.h"
#include "core/security/Segredo.h"
#include "core/Untfuncoes_day.h"
#include "core/counters/TMDCounters.h"
#include "core/journal/OperacaoJournal.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QThread>

#include <optional>
#include <stdexcept>

namespace AtualizacaoTabelas {

using namespace Interno;

namespace {

// ---- Column-described sections: the allow-list ----
// Each section names its table and its columns here; the file only chooses the section.
struct Coluna
{
    const char *campo;
    char tipo;          // S text, I integer, F implied decimals, D date yyyymmdd, T time hhmmss
    int posicao;        // 1-based; 0 when the default is used
    int tamanho;
    const char *padrao; // used instead of the line when not null
    int divisor;
    bool zeroNulo;
};
struct SecaoColunas
{
    const char *secao;
    const char *tabela;
    std::vector<Coluna> colunas;
    // The columns that find the row to update when they are not the table's primary key.
    const char *chave = nullptr;
};

const std::vector<SecaoColunas> &secoesColunas()
{
    static const std::vector<SecaoColunas> s = {
        {"PROMOCAOPRODUTOGRUPO", "PROMOCAOPRODUTOGRUPO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"GPR_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"GPR_NOME", 'S', 12, 50, nullptr, 0, false}, {"GPR_ATIVO", 'S', 63, 1, nullptr, 0, false}}},
        {"PROMOCAOPRODUTO", "PROMOCAOPRODUTO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"PRP_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"GPR_CODIGO", 'I', 12, 10, nullptr, 0, false}, {"PRP_NOME", 'S', 23, 50, nullptr, 0, false},
          {"PRP_ATIVO", 'S', 74, 1, nullptr, 0, false}}},
        {"COMBOAUTOMATICO", "COMBOAUTOMATICO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"CBA_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"CBA_ATIVO", 'S', 12, 1, nullptr, 0, false}, {"CBA_NOME", 'S', 14, 80, nullptr, 0, false}}},
        {"CADPRODUTOHORARIO", "CADPRODUTOHORARIO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"PRO_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"PRH_SEQUENCIA", 'I', 12, 3, nullptr, 0, false}, {"PRH_RESTRICAOHORAINICIAL", 'T', 16, 6, nullptr, 0, false},
          {"PRH_RESTRICAOHORAFINAL", 'T', 23, 6, nullptr, 0, false}}},
        // Languages and translations (the kiosk's texts). The translation references are the
        // program's own, shared by every store; the file's reference code and text fill the
        // table's code and description.
        {"CADIDIOMA", "CADIDIOMA",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"IDI_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"IDI_NOME", 'S', 12, 40, nullptr, 0, false}, {"IDI_ATIVO", 'S', 53, 1, nullptr, 0, false}}},
        {"CADIDIOMATABELA", "CADIDIOMATABELA",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"TAB_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"TAB_ATIVO", 'S', 7, 1, nullptr, 0, false}, {"TAB_NOME", 'S', 9, 40, nullptr, 0, false}}},
        {"CADTRADUCAOREFERENCIA", "CADTRADUCAOREFERENCIA",
         {{"TRR_CODIGO", 'I', 1, 5, nullptr, 0, false}, {"TRR_ATIVO", 'S', 7, 1, nullptr, 0, false},
          {"TRR_TIPO", 'S', 9, 1, nullptr, 0, false}, {"TRR_DESCRICAO", 'S', 11, 150, nullptr, 0, false}}},
        {"CADTRADUCAO", "CADTRADUCAO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"TRR_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"IDI_CODIGO", 'I', 7, 5, nullptr, 0, false}, {"TRA_TRADUCAO", 'S', 13, 300, nullptr, 0, false}}},
        {"CADTRADUCAOTABELA", "CADTRADUCAOTABELA",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"TAB_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"ITA_CHAVE", 'I', 7, 10, nullptr, 0, false}, {"IDI_CODIGO", 'I', 18, 5, nullptr, 0, false},
          {"TTA_TRADUCAO", 'S', 24, 300, nullptr, 0, false}}},
        // Banners of the applications' screens and their hours.
        {"CADBANNER", "CADBANNER",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false},       {"BNN_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"BNN_ATIVO", 'S', 7, 1, nullptr, 0, false},     {"BNN_DESCRICAO", 'S', 9, 40, nullptr, 0, false},
          {"PRO_CODIGO", 'I', 50, 10, nullptr, 0, true},   {"BNN_DOM", 'S', 61, 1, nullptr, 0, false},
          {"BNN_SEG", 'S', 63, 1, nullptr, 0, false},      {"BNN_TER", 'S', 65, 1, nullptr, 0, false},
          {"BNN_QUA", 'S', 67, 1, nullptr, 0, false},      {"BNN_QUI", 'S', 69, 1, nullptr, 0, false},
          {"BNN_SEX", 'S', 71, 1, nullptr, 0, false},      {"BNN_SAB", 'S', 73, 1, nullptr, 0, false},
          {"BNN_DATAINI", 'D', 75, 8, nullptr, 0, false},  {"BNN_DATAFIM", 'D', 84, 8, nullptr, 0, false},
          {"BNN_ACAO", 'S', 93, 1, nullptr, 0, false},     {"BNN_PRIORIDADE", 'I', 95, 10, nullptr, 0, false},
          {"GRT_CODIGO", 'I', 106, 10, nullptr, 0, true},  {"BNN_TRABHORARIO", 'S', 117, 1, nullptr, 0, false}}},
        {"CADBANNERHORARIO", "CADBANNERHORARIO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"BNN_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"BNH_SEQ", 'I', 7, 5, nullptr, 0, false}, {"BNH_HRINICIAL", 'T', 13, 6, nullptr, 0, false},
          {"BNH_HRFINAL", 'T', 20, 6, nullptr, 0, false}}},
        {"CADAPLICACAO", "CADAPLICACAO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"APP_CODIGO", 'I', 1, 3, nullptr, 0, false},
          {"APP_NOME", 'S', 5, 20, nullptr, 0, false}, {"APP_ATIVO", 'S', 26, 1, nullptr, 0, false}}},
        {"CADAPLICACAOTELA", "CADAPLICACAOTELA",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"ATE_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"ATE_NOME", 'S', 7, 100, nullptr, 0, false}, {"ATE_POSICAO", 'S', 108, 20, nullptr, 0, false},
          {"ATE_ATIVO", 'S', 129, 1, nullptr, 0, false}, {"APP_CODIGO", 'I', 131, 3, nullptr, 0, false}}},
        {"BANNERAPLICACAOTELA", "BANNERAPLICACAOTELA",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false}, {"BNN_CODIGO", 'I', 1, 5, nullptr, 0, false},
          {"ATE_CODIGO", 'I', 7, 5, nullptr, 0, false}, {"BAT_IMAGEM", 'S', 13, 40, nullptr, 0, false}}},
        // The products' discount rules kept by the head office: one rule per product, price level
        // and sale type (the table numbers its rows itself).
        {"PRODUTOREGRADESCONTO", "CADPRODUTODESCTO",
         {{"LOJ_CODIGO", 'I', 0, 0, "1", 0, false},        {"PRO_CODIGO", 'I', 1, 10, nullptr, 0, false},
          {"PDE_TIPOVENDA", 'I', 12, 3, nullptr, 0, false}, {"PDE_MOMENTO", 'S', 16, 1, nullptr, 0, false},
          {"PDE_TIPO", 'S', 18, 1, nullptr, 0, false},      {"PDE_VALOR", 'F', 20, 13, nullptr, 1000, false},
          {"PDE_QTDEMIN", 'F', 34, 14, nullptr, 10000, false}, {"PNI_NIVEL", 'I', 0, 0, "1", 0, false},
          {"PDE_CLIENTELISTA", 'S', 0, 0, "N", 0, false},   {"PDE_ATIVO", 'S', 0, 0, "S", 0, false}},
         "LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PDE_TIPOVENDA"},
    };
    return s;
}

const SecaoColunas *secaoColunas(const QString &secao)
{
    for (const SecaoColunas &s : secoesColunas())
        if (secao == QLatin1String(s.secao))
            return &s;
    return nullptr;
}

// The statement of one column-described record, every value bound.
void instrucaoColunas(const SecaoColunas &s, const QString &linha, QString &sql, SqlParams &par)
{
    QStringList campos, marcas;
    par.clear();
    for (size_t i = 0; i < s.colunas.size(); ++i) {
        const Coluna &c = s.colunas[i];
        const QString bruto = c.padrao ? QString::fromLatin1(c.padrao) : campo(linha, c.posicao, c.tamanho).trimmed();
        SqlValue v;
        switch (c.tipo) {
        case 'S':
            v = bruto;
            break;
        case 'T': {
            const QTime t = QTime::fromString(bruto, QStringLiteral("HHmmss"));
            v = t.isValid() ? SqlValue(t) : SqlValue();
            break;
        }
        case 'D':
            v = data(bruto);
            break;
        case 'I': {
            qint64 n = 0;
            if (!inteiro(bruto, n))
                throw RegistroInvalido(QStringLiteral("campo %1 não numérico").arg(QLatin1String(c.campo)).toStdString());
            v = (n == 0 && c.zeroNulo) ? SqlValue() : SqlValue(n);
            break;
        }
        case 'F': {
            qint64 n = 0;
            const bool ok = inteiro(QString(bruto).replace(QLatin1Char(','), QLatin1Char('.')), n);
            v = (!ok || c.divisor == 0 || (n == 0 && c.zeroNulo)) ? SqlValue() : SqlValue(dividido(n, c.divisor));
            break;
        }
        }
        campos << QLatin1String(c.campo);
        marcas << QStringLiteral(":C%1").arg(i);
        par.emplace_back(QStringLiteral("C%1").arg(i), v);
    }
    sql = QStringLiteral("UPDATE OR INSERT INTO ") + QLatin1String(s.tabela) + QStringLiteral(" (") + campos.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (s.chave)
        sql += QStringLiteral(" MATCHING (") + QLatin1String(s.chave) + QLatin1Char(')');
}

// The fiscal-mode switches the head office sets, at their positions of the "MENDROCFG" record;
// the file carries each one enciphered as the table keeps it.
struct SwitchFiscal
{
    const char *campo;
    int posicao;
};
const SwitchFiscal kSwitchesFiscais[] = {
    {"DCF_SINCRONISMO", 7},     {"DCF_TIPOCUPOMNF", 9},       {"DCF_VENDABALCAOF", 11},     {"DCF_VENDADELIVERYF", 13},
    {"DCF_VENDAMESAF", 15},     {"DCF_CONFVENDAMESAF", 17},   {"DCF_VENDACARTAOF", 19},     {"DCF_CONFVENDACARTAOF", 21},
    {"DCF_SANGRIAF", 23},       {"DCF_SUPRIMENTOF", 25},      {"DCF_HOMOLOGACAO", 27},      {"DCF_HOMOLOGACAOTEF", 29},
    {"DCF_TIPOCUPOMNFVDBALCAO", 31}, {"DCF_MODOF", 33},
};

// ---- The settings record ----
// SeDefinido*: written only when the field is not blank. OuN: the field, or "N" when blank.
// SempreSN: "S" when the trimmed character is "S", else "N". TextoOuVazio: the field as is, or
// an empty text when blank. InteiroOuZero: always, the trimmed integer or 0. TempoQuiosque: when
// set, the integer or 40 when not a number. SegredoOuVazio: as TextoOuVazio, enciphered at rest.
enum class Regra {
    SeDefinidoMaiusculo, SeDefinido, OuN, SempreSN, InteiroSeDefinido, TextoTrimMaiusculo, TextoOuVazio, InteiroOuZero,
    TempoQuiosque, SegredoOuVazio
};
struct CampoConfig
{
    int posicao;
    int tamanho;
    const char *chave;
    Regra regra;
};
const std::vector<CampoConfig> &camposConfig()
{
    static const std::vector<CampoConfig> c = {
        {3, 1, "CFG_TOUCH_ORDEMGRUPO", Regra::SeDefinidoMaiusculo},
        {5, 1, "CFG_TOUCH_ORDEMPRODUTO", Regra::SeDefinidoMaiusculo},
        {9, 1, "CFG_REDZVALIDARDADOSNAOCAPT", Regra::SeDefinidoMaiusculo},
        {11, 1, "CFG_REDZPERMITIRENCERRARSEMDADO", Regra::SeDefinidoMaiusculo},
        {13, 1, "CFG_REDZABRIRINCLUSAO", Regra::SeDefinidoMaiusculo},
        {29, 100, "CFG_FOLENDSERVIDOR", Regra::TextoTrimMaiusculo},
        {130, 3, "CFG_FOLINTERVALOENVIO", Regra::InteiroSeDefinido},
        {264, 1, "CFG_GRUPOVOTRABFUNCESPECIFICA", Regra::SeDefinidoMaiusculo},
        {268, 2, "CFG_LAYOUTVENDA", Regra::SeDefinido},
        {271, 1, "CFG_LAYOUTVENDAIMGGRP", Regra::SeDefinido},
        {273, 1, "CFG_LAYOUTVENDAIMGPROD", Regra::SeDefinido},
        {275, 1, "CFG_LAYOUTVENDAVOLTAGRUPO", Regra::SeDefinido},
        {288, 1, "CFG_DELBLOQLANCTOVENDAPDV", Regra::SeDefinido},
        {290, 1, "CFG_FECCXVALIDARTOTFINATEF", Regra::SeDefinido},
        {292, 1, "CFG_DELTIPOTXENTREGA", Regra::SeDefinido},
        {294, 10, "CFG_DELPROCODTXENTREGA", Regra::SeDefinido},
        {305, 1, "CFG_MESTIPOTXSERVICO", Regra::SeDefinido},
        {307, 10, "CFG_MESPROCODTXSERVICO", Regra::SeDefinido},
        {318, 1, "CFG_CARTIPOTXSERVICO", Regra::SeDefinido},
        {320, 10, "CFG_CARPROCODTXSERVICO", Regra::SeDefinido},
        {331, 1, "CFG_FUNCCPFOBRIGATORIO", Regra::SeDefinido},
        {333, 5, "CFG_PROGDOACAO", Regra::InteiroSeDefinido},
        {339, 1, "CFG_PROGDOACAOAUTOMATICO", Regra::SeDefinido},
        {341, 250, "CFG_PROGDOACAOMSGCONFIRM", Regra::SeDefinido},
        {592, 1, "CFG_FINORDEM", Regra::SeDefinido},
        {594, 1, "CFG_TCPRODUTO", Regra::SeDefinido},
        {596, 1, "CFG_SINCALIQUOTA", Regra::SeDefinido},
        {598, 1, "CFG_SINCCODBARRAPRODUTO", Regra::OuN},
        {600, 1, "CFG_SINCCONFIGFISCALPRODUTO", Regra::OuN},
        {602, 1, "CFG_FOLPRODUTO", Regra::OuN},
        {617, 1, "CFG_BALPERMITIRSOMENTEIMPPREVENDA", Regra::OuN},
        {619, 1, "CFG_ZUNTFOODAPP", Regra::OuN},
        {621, 1, "CFG_ZFDAPPDELIVERY", Regra::OuN},
        {623, 1, "CFG_ZFDAPPTAKEOUT", Regra::OuN},
        {625, 100, "CFG_ZFDENDERECOWEBSERVICE", Regra::TextoOuVazio},
        {726, 20, "CFG_ZFDUSUARIOWEBSERVICE", Regra::TextoOuVazio},
        {747, 36, "CFG_ZFDSENHAWEBSERVICE", Regra::SegredoOuVazio},
        {784, 5, "CFG_ZFDTEMPOENVIARPRODUCAODELIVERY", Regra::InteiroOuZero},
        {790, 5, "CFG_ZFDTEMPOENVIARPRODUCAOTAKEOUT", Regra::InteiroOuZero},
        {796, 1, "CFG_TRABRESTHORAPROD", Regra::SempreSN},
        {798, 1, "CFG_BALTRABRESTHORAPROD", Regra::SempreSN},
        {800, 1, "CFG_DELTRABRESTHORAPROD", Regra::SempreSN},
        {802, 1, "CFG_MESTRABRESTHORAPROD", Regra::SempreSN},
        {804, 1, "CFG_CARTRABRESTHORAPROD", Regra::SempreSN},
        {806, 1, "CFG_AATRABRESTHORAPROD", Regra::SempreSN},
        {808, 1, "CFG_SINCALTREGRADESCTO", Regra::SempreSN},
        {810, 5, "CFG_VENDATIMEOUTAA", Regra::TempoQuiosque},
        {816, 10, "CFG_CODCARDAPIO", Regra::TextoTrimMaiusculo},
        {827, 10, "CFG_SEQCARDAPIO", Regra::TextoTrimMaiusculo},
    };
    return c;
}

struct ProdutoChave
{
    bool ativo = false;
    QMap<int, bool> niveis; // level -> active
};

class Execucao
{
public:
    Execucao(TMDCore &md, int loja, Progresso *p)
        : m_md(md), m_db(MDDatabase(md)), m_loja(loja),
          m_andamento(p, QStringLiteral("Sincronismo - Atualização de Produto"), QStringLiteral("Atualização de Produtos")), m_outros(md, loja)
    {
    }

    void ajustando() { m_andamento.status(QStringLiteral("Ajustando tabelas antes da importação")); }
    // The key the signature check read: the settings keep it as the last update's.
    void definirChave(const QString &chave) { m_chave = chave; }

    ResultadoProduto r;

    // Applies the lines from `inicio`; false when a statement failed (the caller rolls back).
    bool aplicar(const QStringList &linhas, int inicio, quint8 componente)
    {
        m_tr = componente;
        // Only the store's rows are reset: the file brings back this store's registers alone, so
        // resetting the tables whole would switch off or lose what the other stores of a shared
        // database keep there, and no later file of theirs would be read to bring it back.
        static const char *const ajustes[] = {
            "UPDATE CADBANNER SET BNN_ATIVO = 'N' WHERE LOJ_CODIGO = :L",
            "DELETE FROM CADBANNERHORARIO WHERE LOJ_CODIGO = :L",
            "UPDATE PROMOCAOPRODUTOGRUPO SET GPR_ATIVO = 'N' WHERE LOJ_CODIGO = :L",
            "UPDATE PROMOCAOPRODUTO SET PRP_ATIVO = 'N' WHERE LOJ_CODIGO = :L",
            "DELETE FROM CADPRODUTOHORARIO WHERE LOJ_CODIGO = :L",
            "UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'N' WHERE LOJ_CODIGO = :L AND (PRO_RESTRICAOHORARIO = 'S' OR PRO_RESTRICAOHORARIO IS NULL)",
            "UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = NULL WHERE LOJ_CODIGO = :L AND PRO_CODIGOREFERENCIA IS NOT NULL",
            "UPDATE COMBOAUTOMATICO SET CBA_ATIVO = 'N' WHERE LOJ_CODIGO = :L AND CBA_ATIVO = 'S'",
        };
        // A reset that fails ends the run with a rollback, as any other statement does: the
        // catalogue is never committed half reset.
        for (const char *a : ajustes)
            if (!exec(QString::fromLatin1(a), {{"L", m_loja}}))
                return false;
        if (!m_outros.preparar(m_tr))
            return false;
        // One step per line from the first section on and per reconciliation step, of the file's
        // lines less one plus 15.
        m_andamento.definirTotal(int(linhas.size()) - 1 + 15);
        QString secao;
        for (int i = inicio; i < linhas.size(); ++i) {
            m_andamento.passo();
            const QString &l = linhas.at(i);
            if (LinhaEmBranco(l) || l.contains(QLatin1String("|KEY:")))
                continue;
            if (CabecalhoSecao(l, secao)) {
                if (!cabecalho(secao))
                    return false;
                continue;
            }
            m_linha = i + 1;
            if (!registro(secao, l))
                return false;
        }
        return finalizar();
    }

    QStringList referenciasNaoEncontradas;
    bool gravouSwitchesFiscais() const { return m_switchesFiscais; }

private:
    bool exec(const QString &sql, const SqlParams &p) { return m_db.ExecutarSQL(sql, 0, m_tr, p) == TMDDatabase::rsOk; }

    bool lerLinhas(const QString &sql, const std::function<void(const FbLinha &)> &f)
    {
        return m_db.ConsultarLinhas(sql, m_tr, {{"L", m_loja}}, [](const std::vector<FieldDef> &) {}, f) == TMDDatabase::rsOk;
    }
    bool lerConjunto(const QString &sql, QSet<qint64> &s)
    {
        s.clear();
        return lerLinhas(sql, [&s](const FbLinha &r) { s.insert(r.valor(0).asInteger()); });
    }

    qint64 numero(const QString &l, int ini, int tam, const char *nome)
    {
        qint64 v = 0;
        if (!inteiro(campo(l, ini, tam), v))
            throw RegistroInvalido(QStringLiteral("linha %1: %2 não numérico").arg(m_linha).arg(QLatin1String(nome)).toStdString());
        return v;
    }

    QString config(const QString &chave) const
    {
        return m_config.contains(chave) ? m_config.value(chave) : MDSettings(m_md).LerConfiguracao(chave);
    }
    bool configS(const QString &chave) const { return config(chave).trimmed().toUpper() == QLatin1String("S"); }
    void definir(const QString &chave, const QString &valor)
    {
        m_config.insert(chave, valor);
        m_sincFiscal.reset();
        m_sincBarras.reset();
    }
    // A switch every product record asks for, read once until the run sets a setting again.
    bool chaveada(std::optional<bool> &guardada, const QString &chave) const
    {
        if (!guardada)
            guardada = configS(chave);
        return *guardada;
    }

    bool cabecalho(const QString &secao)
    {
        static const QHash<QString, QString> textos = {
            {QStringLiteral("GRVENDA"), QStringLiteral("Atualizando o cadastro de grupo de produto")},
            {QStringLiteral("CONFIG"), QStringLiteral("Atualizando a configuração geral")},
            {QStringLiteral("PRODUTO"), QStringLiteral("Atualizando o cadastro de produto de venda")},
            {QStringLiteral("GRITENS"), QStringLiteral("Atualizando o cadastro de grupo de item")},
            {QStringLiteral("MATPRIMA"), QStringLiteral("Atualizando o cadastro de item de estoque")},
            {QStringLiteral("COMPOSIC"), QStringLiteral("Atualizando a ficha técnica de produto")},
            {QStringLiteral("FINALIZADOR"), QStringLiteral("Atualizando o cadastro de finalizador")},
            {QStringLiteral("ALIQUOTA"), QStringLiteral("Obtendo a configuração de alíquota")},
            {QStringLiteral("PROMOCAOPRODUTOGRUPO"), QStringLiteral("Atualizando a tabela de grupo de produto")},
            {QStringLiteral("PROMOCAOPRODUTO"), QStringLiteral("Atualizando a tabela de promoção de produto")},
            {QStringLiteral("CADPRODUTOHORARIO"), QStringLiteral("Atualizando a tabela de horario dos produtos restritos")},
            {QStringLiteral("COMBOAUTOMATICO"), QStringLiteral("Atualizando a tabela de combo automático")},
            {QStringLiteral("COMBOAUTOMATICOITEM"), QStringLiteral("Atualizando a tabela de item combo automático")},
            {QStringLiteral("CONFIGLAYOUT"), QStringLiteral("Atualizando a tabela de configuração de layout")},
            {QStringLiteral("ESTPOSICAO"), QStringLiteral("Atualizando a tabela de posição de produtos de estoque")},
            {QStringLiteral("CADIDIOMA"), QStringLiteral("Atualizando a tabela de posição de idiomas")},
            {QStringLiteral("CADIDIOMATABELA"), QStringLiteral("Atualizando a tabela cadastro de idioma tabela")},
            {QStringLiteral("CADTRADUCAOREFERENCIA"), QStringLiteral("Atualizando a tabela de referência de tradução")},
            {QStringLiteral("CADTRADUCAO"), QStringLiteral("Atualizando a tabela de tradução")},
            {QStringLiteral("CADTRADUCAOTABELA"), QStringLiteral("Atualizando a tabela de tradução de tabela")},
            {QStringLiteral("CADBANNER"), QStringLiteral("Atualizando a tabela de banner")},
            {QStringLiteral("CADBANNERHORARIO"), QStringLiteral("Atualizando a tabela de horario dos banner")},
            {QStringLiteral("CADAPLICACAO"), QStringLiteral("Atualizando a tabela de aplicações")},
            {QStringLiteral("CADAPLICACAOTELA"), QStringLiteral("Atualizando a tabela de tela de aplicações")},
            {QStringLiteral("BANNERAPLICACAOTELA"), QStringLiteral("Atualizando a tabela de banner de tela de aplicações")},
            {QStringLiteral("MENDROCFG"), QStringLiteral("Atualizando a tabela de configurações")},
        };
        if (textos.contains(secao))
            m_andamento.status(textos.value(secao));
        if (OutrosRegistros::conhece(secao)) {
            if (const QString t = OutrosRegistros::status(secao); !t.isEmpty())
                m_andamento.status(t);
            return m_outros.cabecalho(secao);
        }
        if (secao == QLatin1String("GRVENDA"))
            return lerConjunto(QStringLiteral("SELECT GRP_CODIGO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L"), m_chaves);
        if (secao == QLatin1String("GRITENS"))
            return lerConjunto(QStringLiteral("SELECT GRI_CODIGO FROM CADGRUPOITEM WHERE LOJ_CODIGO = :L"), m_chaves);
        if (secao == QLatin1String("MATPRIMA"))
            return lerConjunto(QStringLiteral("SELECT ITE_CODIGO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = :L"), m_chaves);
        if (secao == QLatin1String("FINALIZADOR"))
            return lerConjunto(QStringLiteral("SELECT FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L"), m_chaves);
        if (secao == QLatin1String("COMPOSIC")) {
            m_chavesTexto.clear();
            return lerLinhas(QStringLiteral("SELECT PRO_CODIGO, PNI_NIVEL, ITE_CODIGO FROM FICHATECNICA WHERE LOJ_CODIGO = :L"),
                             [this](const FbLinha &r) {
                                 m_chavesTexto.insert(chaveFicha(r.valor(0).asInteger(), r.valor(1).asInteger(), r.valor(2).asInteger()));
                             });
        }
        if (secao == QLatin1String("PRODUTO")) {
            m_produtos.clear();
            m_rcad.clear();
            return lerProdutos(m_produtos)
                && lerConjunto(QStringLiteral("SELECT PRO_CODIGO FROM RCADPRODUTO WHERE LOJ_CODIGO = :L"), m_rcad);
        }
        return true;
    }

    bool lerProdutos(QHash<qint64, ProdutoChave> &p)
    {
        return lerLinhas(QStringLiteral("SELECT P.PRO_CODIGO, PN.PNI_NIVEL, PN.PNI_ATIVO, P.PRO_ATIVO FROM CADPRODUTO P "
                                        "LEFT JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = P.LOJ_CODIGO AND PN.PRO_CODIGO = P.PRO_CODIGO "
                                        "WHERE P.LOJ_CODIGO = :L"),
                         [&p](const FbLinha &r) {
                             ProdutoChave &c = p[r.valor(0).asInteger()];
                             c.ativo = r.valor(3).asString().trimmed() == QLatin1String("S");
                             if (!r.valor(1).isNull())
                                 c.niveis.insert(int(r.valor(1).asInteger()), r.valor(2).asString().trimmed() == QLatin1String("S"));
                         });
    }

    static QString chaveFicha(qint64 p, qint64 n, qint64 i) { return QStringLiteral("%1|%2|%3").arg(p).arg(n).arg(i); }

    bool registro(const QString &secao, const QString &l)
    {
        if (secao == QLatin1String("GRVENDA"))
            return grupo(l);
        if (secao == QLatin1String("CONFIG"))
            return configuracao(l);
        if (secao == QLatin1String("PRODUTO"))
            return produto(l);
        if (secao == QLatin1String("GRITENS"))
            return grupoItem(l);
        if (secao == QLatin1String("MATPRIMA"))
            return item(l);
        if (secao == QLatin1String("COMPOSIC"))
            return ficha(l);
        if (secao == QLatin1String("FINALIZADOR"))
            return finalizador(l);
        if (secao == QLatin1String("ALIQUOTA")) {
            m_aliquotas.append({int(numero(l, 1, 6, "produto")), campo(l, 8, 5).trimmed()});
            return true;
        }
        if (OutrosRegistros::conhece(secao))
            return m_outros.registro(secao, l, m_linha);
        if (secao == QLatin1String("MENDROCFG"))
            return switchesFiscais(l);
        if (secao == QLatin1String("COMBOAUTOMATICOITEM"))
            return itemCombo(l);
        if (const SecaoColunas *s = secaoColunas(secao)) {
            // A discount rule comes only while the head office keeps the rules, and only for a
            // product the database has.
            if (secao == QLatin1String("PRODUTOREGRADESCONTO") && !regraDescontoAplicavel(l))
                return true;
            QString sql;
            SqlParams par;
            instrucaoColunas(*s, l, sql, par);
            return exec(sql, par);
        }
        return true; // sections this store does not keep are read and ignored
    }

    // A position of an automatic combo, in the head office's layout: combo 1-10, active 12,
    // product 14-23, group 24-33 (0 or blank: none), quantity 35-44 with three decimals, discount
    // kind 46 and discount value 48-60 with three decimals. The record names no position number:
    // the combo's positions are numbered in the order the file lists them, and the first one of a
    // combo in the run replaces the positions the combo had, so a combo the head office changed
    // keeps no position it dropped. An inactive position is not stored. The combo's header (the
    // section "COMBOAUTOMATICO", the combos of store 1 like the other column-described
    // sections) comes before its positions.
    bool itemCombo(const QString &l)
    {
        const qint64 combo = numero(l, 1, 10, "combo automático");
        const qint64 produto = inteiroOuZero(campo(l, 14, 10));
        const qint64 grupo = inteiroOuZero(campo(l, 24, 10));
        qint64 qtde = 0, valor = 0;
        if (!inteiro(campo(l, 35, 10), qtde) || !inteiro(campo(l, 48, 13), valor))
            throw RegistroInvalido(QStringLiteral("linha %1: quantidade ou desconto do item do combo não numérico").arg(m_linha).toStdString());
        if (!m_posicoesCombo.contains(combo)) {
            m_posicoesCombo.insert(combo, 0);
            if (!exec(QStringLiteral("DELETE FROM COMBOAUTOMATICOITEM WHERE LOJ_CODIGO = 1 AND CBA_CODIGO = :C"), {{"C", combo}}))
                return false;
        }
        if (campo(l, 12, 1).trimmed().toUpper() != QLatin1String("S"))
            return true;
        const int sequencia = ++m_posicoesCombo[combo];
        const QString tipo = campo(l, 46, 1).trimmed().toUpper();
        return exec(QStringLiteral("INSERT INTO COMBOAUTOMATICOITEM (LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO, GRP_CODIGO, CBI_QTDE, "
                                   "CBI_TIPODESCTO, CBI_VLRDESCTO) VALUES (1, :C, :S, :P, :G, :Q, :T, :V)"),
                    {{"C", combo},
                     {"S", sequencia},
                     {"P", produto == 0 ? SqlValue() : SqlValue(produto)},
                     {"G", grupo == 0 ? SqlValue() : SqlValue(grupo)},
                     {"Q", dividido(qtde, 1000)},
                     {"T", tipo.isEmpty() ? QStringLiteral("V") : tipo},
                     {"V", dividido(valor, 1000)}});
    }

    bool regraDescontoAplicavel(const QString &l)
    {
        if (!configS(QStringLiteral("CFG_SINCALTREGRADESCTO")))
            return false;
        qint64 produto = 0;
        if (!inteiro(campo(l, 1, 10), produto))
            throw RegistroInvalido(QStringLiteral("linha %1: produto da regra de desconto não numérico").arg(m_linha).toStdString());
        bool existe = false;
        if (m_db.ConsultarLinhas(QStringLiteral("SELECT FIRST 1 1 FROM CADPRODUTO WHERE PRO_CODIGO = :P"), m_tr, {{"P", produto}},
                                 [](const std::vector<FieldDef> &) {}, [&existe](const FbLinha &) { existe = true; })
            != TMDDatabase::rsOk)
            throw RegistroInvalido(QStringLiteral("linha %1: produto da regra de desconto não consultado").arg(m_linha).toStdString());
        return existe;
    }

    // The store's fiscal-mode switches as the head office sets them; the guard digest of the row is
    // stored again, and the switches reloaded, when the run ends.
    bool switchesFiscais(const QString &l)
    {
        m_switchesFiscais = true;
        for (const SwitchFiscal &f : kSwitchesFiscais)
            if (!exec(QStringLiteral("UPDATE OR INSERT INTO MENDROCFG (LOJ_CODIGO, DCF_CAMPO, DCF_VALOR) VALUES (:L, :C, :V)"),
                      {{"L", MDIdentity(m_md).iLojaPadrao}, {"C", QString::fromLatin1(f.campo)}, {"V", campo(l, f.posicao, 1)}}))
                return false;
        return true;
    }

    bool grupo(const QString &l)
    {
        const qint64 cod = numero(l, 1, 3, "grupo");
        m_recebidos[1].insert(cod);
        const QString desc = campo(l, 5, 30).trimmed();
        if (m_chaves.contains(cod))
            return exec(QStringLiteral("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'S', GRP_DTDESATIVACAO = NULL, GRP_DESCRICAO = :D "
                                       "WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :C"),
                        {{"D", desc}, {"L", m_loja}, {"C", cod}});
        return exec(QStringLiteral("INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATALHO, GRP_PRIORIDADE, GRP_ATIVO) "
                                   "VALUES (:L, :C, :D, 'N', 0, 'S')"),
                    {{"L", m_loja}, {"C", cod}, {"D", desc}});
    }

    bool configuracao(const QString &l)
    {
        m_recebidos[12].insert(0);
        auto pos = [&l](int p, int t = 1) { return campo(l, p, t); };
        const QString chaveCifra = MDIdentity(m_md).sStringBasica;
        const QString p1 = pos(1).trimmed().toUpper();
        if (!p1.isEmpty()) {
            definir(QStringLiteral("CFG_SINCALTPRECO"), Untfuncoes::Criptografar(p1, chaveCifra));
            m_mantemPrecos = p1 == QLatin1String("S");
        }
        // A store that becomes a 24-hour store gets the per-terminal rows of its open days.
        const bool era24Horas = Untfuncoes::Descriptografar(config(QStringLiteral("CFG_LOJA24H")), chaveCifra).trimmed().toUpper() == QLatin1String("S");
        const bool passaA24Horas = pos(7).toUpper() == QLatin1String("S");
        definir(QStringLiteral("CFG_LOJA24H"), Untfuncoes::Criptografar(passaA24Horas ? QStringLiteral("S") : QStringLiteral("N"), chaveCifra));
        const QString p15 = pos(15).trimmed().toUpper();
        definir(QStringLiteral("CFG_SINCCONFIGURACAO"), Untfuncoes::Criptografar(p15.isEmpty() ? QStringLiteral("N") : p15, chaveCifra));
        if (p15 == QLatin1String("S")) {
            static const char *cancelamentos[] = {"CFG_BALCANCPOSVENDA", "CFG_BALNAOPERMITIREXCITEM", "CFG_DELCANCPOSVENDA",
                                                  "CFG_DELNAOPERMITIREXCITEM", "CFG_MESNAOPERMITIREXCITEM", "CFG_CARNAOPERMITIREXCITEM"};
            for (int i = 0; i < 6; ++i)
                definir(QLatin1String(cancelamentos[i]), pos(17 + 2 * i).toUpper());
            definir(QStringLiteral("CFG_DELTRABAREAATUACAO"), pos(604).trimmed().isEmpty() ? QStringLiteral("N") : pos(604));
        }
        for (const CampoConfig &c : camposConfig()) {
            const QString bruto = pos(c.posicao, c.tamanho);
            const bool branco = bruto.trimmed().isEmpty();
            const QString chave = QLatin1String(c.chave);
            switch (c.regra) {
            case Regra::SeDefinidoMaiusculo:
                if (!branco)
                    definir(chave, bruto.toUpper());
                break;
            case Regra::SeDefinido:
                if (!branco)
                    definir(chave, bruto);
                break;
            case Regra::OuN:
                definir(chave, branco ? QStringLiteral("N") : bruto);
                break;
            case Regra::SempreSN:
                definir(chave, bruto.trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
                break;
            case Regra::InteiroSeDefinido:
                if (!branco)
                    definir(chave, QString::number(inteiroOuZero(bruto)));
                break;
            case Regra::TextoTrimMaiusculo:
                if (!branco)
                    definir(chave, bruto.trimmed().toUpper());
                break;
            case Regra::TextoOuVazio:
                definir(chave, branco ? QString() : bruto);
                break;
            case Regra::SegredoOuVazio:
                // The online platform's password is kept enciphered, as the configuration screen
                // keeps it; the platform's client deciphers it.
                definir(chave, branco ? QString() : Segredo::cifrar(bruto));
                break;
            case Regra::InteiroOuZero:
                definir(chave, QString::number(inteiroOuZero(bruto.trimmed())));
                break;
            case Regra::TempoQuiosque:
                if (!branco) {
                    qint64 v = 0;
                    definir(chave, QString::number(inteiro(bruto.trimmed(), v) ? v : 40));
                }
                break;
            }
        }
        definir(QStringLiteral("CFG_PRODVALORZERADO"), (pos(266).trimmed().isEmpty() || pos(266) == QLatin1String("N")) ? QStringLiteral("N") : QStringLiteral("S"));
        const qint64 banner = [&] { qint64 v = 0; return inteiro(pos(606, 10), v) ? v : 3; }();
        definir(QStringLiteral("CFG_TEMPOEXIBICAOBANNER"), QString::number(banner));
        definir(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO"), QStringLiteral("N"));
        definir(QStringLiteral("CFG_CARDAPIOENVIOWS"), QStringLiteral("N"));
        if (!servidorDaLoja(pos(134), pos(136, 60).trimmed()))
            return false;
        // The call-centre code last: a failed statement ends the run.
        if (!pos(277, 10).trimmed().isEmpty()
            && !exec(QStringLiteral("UPDATE CADLOJA SET LOJ_CALLCODIGO = :C WHERE LOJ_CODIGO = :L"),
                     {{"C", numero(l, 277, 10, "código do call center")}, {"L", m_loja}}))
            return false;
        return era24Horas || !passaA24Horas || Untfuncoes::PopularCaixaSituacaoPDV(m_db, m_loja, m_tr);
    }

    // The head-office server of the store's row: the code the record gives, or the server whose
    // communication address the record names (ignoring case); nothing when neither is given or
    // no server has that address.
    bool servidorDaLoja(const QString &codigo, const QString &endereco)
    {
        qint64 servidor = 0;
        if (!codigo.trimmed().isEmpty()) {
            if (!inteiro(codigo.trimmed(), servidor))
                throw RegistroInvalido(QStringLiteral("linha %1: servidor da loja não numérico").arg(m_linha).toStdString());
        } else if (!endereco.isEmpty()) {
            DataSetPtr ds;
            if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 SER_CODIGO FROM CADSERVIDOR WHERE UPPER(SER_ENDERECOCOMUPRIN) = UPPER(:E) "
                                              "ORDER BY SER_CODIGO"),
                               ds, m_tr, {{"E", endereco}})
                != TMDDatabase::rsOk)
                return false;
            servidor = ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("SER_CODIGO")).asInteger();
            if (servidor == 0)
                return true;
        } else {
            return true;
        }
        return exec(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = :S WHERE LOJ_CODIGO = :L"), {{"S", servidor}, {"L", m_loja}});
    }

    bool produto(const QString &l)
    {
        const qint64 cod = numero(l, 1, 5, "produto");
        const qint64 grupo = numero(l, 51, 3, "grupo");
        ++r.produtos;
        const QString desc = campo(l, 7, 40).trimmed();
        const QString unidade = campo(l, 48, 2);
        const qint64 principal = inteiroOuZero(campo(l, 240, 6));
        const SqlValue vPrincipal = principal == 0 ? SqlValue() : SqlValue(principal);
        auto flag = [&](int p) { return campo(l, p, 1).toUpper() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"); };
        const QString detalhada = campo(l, 251, 250).trimmed();
        const QString mix = campo(l, 502, 1).trimmed();
        // The combo value, when the field is not blank, is a number like the prices: a text that
        // is none refuses the file.
        const QString combo = campo(l, 504, 10).trimmed();
        std::optional<qint64> valorCombo;
        if (!combo.isEmpty()) {
            qint64 v = 0;
            if (!inteiro(combo, v))
                throw RegistroInvalido(QStringLiteral("linha %1: valor do combo não numérico").arg(m_linha).toStdString());
            valorCombo = v;
        }
        const QString compAuto = campo(l, 515, 1).trimmed();
        const QString considVlr = campo(l, 517, 1).trimmed();
        const qint64 legenda = inteiroOuZero(campo(l, 555, 10));
        const SqlValue vLegenda = legenda == 0 ? SqlValue() : SqlValue(legenda);
        const qint64 referencia = inteiroOuZero(campo(l, 566, 10));
        const qint64 cest = inteiroOuZero(campo(l, 579, 7));
        const bool fiscal = chaveada(m_sincFiscal, QStringLiteral("CFG_SINCCONFIGFISCALPRODUTO"));
        const bool barras = chaveada(m_sincBarras, QStringLiteral("CFG_SINCCODBARRAPRODUTO"));
        const bool comCest = fiscal && cest != 0;
        const bool existe = m_produtos.contains(cod);
        if (existe) {
            SqlParams par{{"D", desc}, {"U", unidade}, {"G", grupo}, {"PP", vPrincipal}, {"AC", flag(247)}, {"TC", flag(249)},
                          {"DD", detalhada}, {"MX", mix}, {"CA", compAuto.toUpper()}, {"CV", considVlr}, {"LG", vLegenda},
                          {"RH", campo(l, 577, 1).trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N")}, {"L", m_loja}, {"C", cod}};
            if (comCest)
                par.emplace_back(QStringLiteral("CE"), cest);
            // The statement's two forms, made once (with and without the CEST).
            static const QString sqlProduto[2] = {
                QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = :D, PRO_UNIDADE = :U, GRP_CODIGO = :G, PRO_ATIVO = 'S', "
                               "PRO_DTDESATIVACAO = NULL, PRO_CODIGOPRINCIPAL = :PP, PRO_ACOMPANHAMENTO = :AC, PRO_PARTICIPATC = :TC, "
                               "PRO_DESCRICAODETALHADA = :DD, PRO_MIXPRODUTO = :MX, PRO_COMPAUTOMATICAMENTE = :CA, "
                               "PRO_CONSIDVLRPRODPRINCIPAL = :CV, LEG_CODIGOPRODPRINC = :LG, PRO_RESTRICAOHORARIO = :RH "
                               "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C"),
                QStringLiteral("UPDATE CADPRODUTO SET PRO_DESCRICAO = :D, PRO_UNIDADE = :U, GRP_CODIGO = :G, PRO_ATIVO = 'S', "
                               "PRO_DTDESATIVACAO = NULL, PRO_CODIGOPRINCIPAL = :PP, PRO_ACOMPANHAMENTO = :AC, PRO_PARTICIPATC = :TC, "
                               "PRO_DESCRICAODETALHADA = :DD, PRO_MIXPRODUTO = :MX, PRO_COMPAUTOMATICAMENTE = :CA, "
                               "PRO_CONSIDVLRPRODPRINCIPAL = :CV, LEG_CODIGOPRODPRINC = :LG, PRO_RESTRICAOHORARIO = :RH, PRO_CEST = :CE "
                               "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C")};
            if (!exec(sqlProduto[comCest ? 1 : 0], par))
                return false;
            if (valorCombo && !m_mantemPrecos) {
                const Currency vCombo = dividido(*valorCombo, 100);
                if (!exec(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_VALORCOMBO = :V WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C"),
                          {{"V", vCombo}, {"L", m_loja}, {"C", cod}}))
                    return false;
            }
        } else {
            if (!exec(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO, "
                                     "PRO_CODIGOPRINCIPAL, PRO_ACOMPANHAMENTO, PRO_PARTICIPATC, PRO_DESCRICAODETALHADA, PRO_COMPAUTOMATICAMENTE, "
                                     "PRO_CONSIDVLRPRODPRINCIPAL, PRO_MIXPRODUTO, PRO_DATAIMPORTACAO, LEG_CODIGOPRODPRINC, PRO_CEST) "
                                     "VALUES (:L, :C, :D, :U, :G, 'S', :PP, :AC, :TC, :DD, :CA, :CV, :MX, CURRENT_DATE, :LG, :CE)"),
                      {{"L", m_loja}, {"C", cod}, {"D", desc}, {"U", unidade}, {"G", grupo}, {"PP", vPrincipal}, {"AC", flag(247)},
                       {"TC", flag(249)}, {"DD", detalhada}, {"CA", compAuto}, {"CV", considVlr},
                       {"MX", mix.isEmpty() ? SqlValue() : SqlValue(mix)}, {"LG", vLegenda}, {"CE", comCest ? SqlValue(cest) : SqlValue()}}))
                return false;
            m_novoProduto = true;
            // Known from now on: a second record of the same product in the file updates it
            // instead of being inserted again, which the table would refuse and, the duplicate
            // key going unreported, would leave the whole update unapplied without a word.
            m_produtos.insert(cod, ProdutoChave{true, {}});
        }
        if (referencia != 0)
            m_referencias.append({referencia, cod});
        // The store's own row of the product.
        const QString barra = campo(l, 524, 15).trimmed(), ncm = campo(l, 540, 8).trimmed();
        if (!m_rcad.contains(cod)) {
            if (!exec(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CST, PRO_CODBARRA, PRO_NCM, PRO_GERARBARRA, PRO_BALANCA, "
                                     "DPI_CODIGO) VALUES (:L, :C, '', :B, :N, 'N', 'N', NULL)"),
                      {{"L", m_loja}, {"C", cod}, {"B", barras ? SqlValue(barra) : SqlValue()}, {"N", fiscal ? SqlValue(ncm) : SqlValue()}}))
                return false;
            m_rcad.insert(cod);
        } else if (barras || fiscal) {
            QStringList sets;
            SqlParams par{{"L", m_loja}, {"C", cod}};
            if (barras) {
                sets << QStringLiteral("PRO_CODBARRA = :B");
                par.emplace_back(QStringLiteral("B"), barra);
            }
            if (fiscal) {
                sets << QStringLiteral("PRO_NCM = :N");
                par.emplace_back(QStringLiteral("N"), ncm);
            }
            if (!exec(QStringLiteral("UPDATE RCADPRODUTO SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C"),
                      par))
                return false;
        }
        // Price levels: slot 1 always, the others when their price is above 0, numbered without gaps.
        ProdutoChave &chave = m_produtos[cod];
        int nivel = 0;
        for (int slot = 0; slot < 5; ++slot) {
            // Slots 2 to 5 left blank count as unpriced; slot 1 must carry its price.
            const bool vazio = slot > 0 && campo(l, 98 + 30 * slot, 10).trimmed().isEmpty();
            const qint64 preco = vazio ? 0 : numero(l, 98 + 30 * slot, 10, "preço");
            if (slot > 0 && preco <= 0)
                continue;
            ++nivel;
            m_recebidos[2].insert(cod * 100 + nivel);
            const QString descNivel = campo(l, 79 + 30 * slot, 5).trimmed();
            const Currency valor = dividido(preco, 100);
            if (chave.niveis.contains(nivel)) {
                const bool ok = m_mantemPrecos
                                  ? exec(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_DESCRICAO = :D, PNI_ATIVO = 'S', PNI_DTDESATIVACAO = NULL "
                                                        "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C AND PNI_NIVEL = :N"),
                                         {{"D", descNivel}, {"L", m_loja}, {"C", cod}, {"N", nivel}})
                                  : exec(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_DESCRICAO = :D, PNI_VALOR = :V, PNI_ATIVO = 'S', "
                                                        "PNI_DTDESATIVACAO = NULL WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C AND PNI_NIVEL = :N"),
                                         {{"D", descNivel}, {"V", valor}, {"L", m_loja}, {"C", cod}, {"N", nivel}});
                if (!ok)
                    return false;
            } else {
                const Currency vCombo = valorCombo ? dividido(*valorCombo, 100) : Currency();
                if (!exec(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO, PNI_VALORCOMBO) "
                                         "VALUES (:L, :C, :N, :D, :V, 'S', :VC)"),
                          {{"L", m_loja}, {"C", cod}, {"N", nivel}, {"D", descNivel}, {"V", valor}, {"VC", vCombo}}))
                    return false;
                chave.niveis.insert(nivel, true);
            }
        }
        return true;
    }

    bool grupoItem(const QString &l)
    {
        const qint64 cod = numero(l, 1, 3, "grupo de item");
        m_recebidos[3].insert(cod);
        const QString desc = campo(l, 5, 30).trimmed();
        if (m_chaves.contains(cod))
            return exec(QStringLiteral("UPDATE CADGRUPOITEM SET GRI_DESCRICAO = :D, GRI_ATIVO = 'S', GRI_DTDESATIVACAO = NULL "
                                       "WHERE LOJ_CODIGO = :L AND GRI_CODIGO = :C"),
                        {{"D", desc}, {"L", m_loja}, {"C", cod}});
        return exec(QStringLiteral("INSERT INTO CADGRUPOITEM (LOJ_CODIGO, GRI_CODIGO, GRI_DESCRICAO, GRI_ATIVO) VALUES (:L, :C, :D, 'S')"),
                    {{"L", m_loja}, {"C", cod}, {"D", desc}});
    }

    bool item(const QString &l)
    {
        const qint64 grupo = numero(l, 1, 3, "grupo de item");
        const qint64 cod = numero(l, 5, 5, "item");
        m_recebidos[4].insert(cod);
        const SqlParams par{{"L", m_loja}, {"C", cod}, {"G", grupo}, {"D", campo(l, 11, 40).trimmed()}, {"U", campo(l, 52, 2)},
                            {"CP", campo(l, 55, 1)}};
        if (m_chaves.contains(cod))
            return exec(QStringLiteral("UPDATE CADITEMESTOQUE SET GRI_CODIGO = :G, ITE_DESCRICAO = :D, ITE_UNIDADE = :U, ITE_COMPOE = :CP, "
                                       "ITE_ATIVO = 'S', ITE_DTDESATIVACAO = NULL WHERE LOJ_CODIGO = :L AND ITE_CODIGO = :C"),
                        par);
        // A second record of the same new item is inserted again and the table refuses it: the
        // run ends and the file, whole, waits for the head office to correct it (nothing of it is
        // written, nothing the store had is lost), as a repeated group does. (A repeated product
        // is updated instead: see the product's record.)
        return exec(QStringLiteral("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, GRI_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_COMPOE, ITE_ATIVO) "
                                   "VALUES (:L, :C, :G, :D, :U, :CP, 'S')"),
                    par)
            && exec(QStringLiteral("UPDATE OR INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR, ITE_ESTMIN, ITE_ESTMAX, ITE_CONTINICIAL, "
                                   "ITE_CONTPARCIAL) VALUES (:L, :C, 0, 0, 0, 'S', 'S') MATCHING (LOJ_CODIGO, ITE_CODIGO)"),
                    {{"L", m_loja}, {"C", cod}});
    }

    bool ficha(const QString &l)
    {
        const qint64 pro = numero(l, 1, 5, "produto"), niv = numero(l, 7, 1, "nível"), ite = numero(l, 9, 5, "item");
        const qint64 qtde = numero(l, 15, 10, "quantidade");
        m_recebidosTexto.insert(chaveFicha(pro, niv, ite));
        const SqlParams par{{"L", m_loja}, {"P", pro}, {"N", niv}, {"I", ite}, {"Q", dividido(qtde, 10000)}};
        if (m_chavesTexto.contains(chaveFicha(pro, niv, ite)))
            return exec(QStringLiteral("UPDATE FICHATECNICA SET FCT_QTDE = :Q WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P AND PNI_NIVEL = :N AND ITE_CODIGO = :I"),
                        par);
        return exec(QStringLiteral("INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (:L, :P, :N, :I, :Q)"), par);
    }

    bool finalizador(const QString &l)
    {
        const qint64 cod = numero(l, 1, 3, "finalizador");
        m_recebidos[6].insert(cod);
        const QString debito = campo(l, 46, 1);
        const QString cvale = campo(l, 48, 1), emite = campo(l, 50, 1), tipoTef = campo(l, 52, 1);
        const QString eletr = campo(l, 54, 1).trimmed();
        const QString call = campo(l, 56, 10).trimmed(), prio = campo(l, 67, 3).trimmed();
        const SqlValue vEletr = eletr.isEmpty() ? SqlValue() : SqlValue(eletr);
        const SqlValue vCall = call.isEmpty() ? SqlValue() : SqlValue(call);
        SqlValue vPrio;
        if (!prio.isEmpty())
            vPrio = numero(l, 67, 3, "prioridade");
        if (m_chaves.contains(cod)) {
            const bool limpaTef = debito.toUpper() == QLatin1String("D") || cvale.toUpper() == QLatin1String("S") || emite.toUpper() == QLatin1String("S");
            SqlParams par{{"N", campo(l, 5, 20).trimmed()}, {"CV", cvale.toUpper()}, {"EC", emite.toUpper()}, {"EL", vEletr}, {"PR", vPrio},
                          {"CC", vCall}, {"DB", debito.toUpper() == QLatin1String("D") ? QStringLiteral("S") : QStringLiteral("N")},
                          {"L", m_loja}, {"C", cod}};
            QString sql = QStringLiteral("UPDATE CADFINALIZADOR SET FIN_NOME = :N, FIN_ATIVO = 'S', FIN_CVALE = :CV, FIN_EMITCVALE = :EC, "
                                         "FIN_DTDESATIVACAO = NULL, FIN_TIPOELETRONICO = :EL, FIN_PRIORIDADE = :PR, FIN_CALLCODIGO = :CC, FIN_DEBITO = :DB");
            if (!tipoTef.trimmed().isEmpty()) {
                sql += QStringLiteral(", FIN_TIPOTEF = :TT");
                par.emplace_back(QStringLiteral("TT"), tipoTef.toUpper());
            }
            if (limpaTef)
                sql += QStringLiteral(", FIN_TEF = '', FIN_TECBAN = 'N'");
            return exec(sql + QStringLiteral(" WHERE LOJ_CODIGO = :L AND FIN_CODIGO = :C"), par);
        }
        return exec(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_DEBITO, FIN_CVALE, FIN_EMITCVALE, "
                                   "FIN_TIPOTEF, FIN_TIPOELETRONICO, FIN_CALLCODIGO, FIN_PRIORIDADE) VALUES (:L, :C, :N, 'S', :DB, :CV, :EC, :TT, :EL, :CC, :PR)"),
                    {{"L", m_loja}, {"C", cod}, {"N", campo(l, 5, 20).trimmed()}, {"DB", debito == QLatin1String("D") ? QStringLiteral("S") : QStringLiteral("N")},
                     {"CV", cvale}, {"EC", emite}, {"TT", tipoTef}, {"EL", vEletr}, {"CC", vCall}, {"PR", vPrio}});
    }

    // Deactivation of a simple register: rows of the store not received, active, go inactive.
    bool conferir(const QString &status, const QString &consulta, int tabela, const QString &desativar, qint64 &maior)
    {
        m_andamento.passo();
        m_andamento.status(status);
        QList<QPair<qint64, bool>> linhas;
        if (!lerLinhas(consulta, [&linhas](const FbLinha &r) {
                linhas.append({r.valor(0).asInteger(), r.valor(1).asString().trimmed() == QLatin1String("S")});
            }))
            return false;
        maior = 0;
        for (const auto &[cod, ativo] : linhas) {
            if (m_recebidos[tabela].contains(cod) || !ativo) {
                maior = qMax(maior, cod);
                continue;
            }
            if (!exec(desativar, {{"L", m_loja}, {"C", cod}}))
                return false;
        }
        return true;
    }

    // The reconciliation: a statement that fails ends the run with a rollback (the database layer
    // told it), so a register never stays half reconciled with the run reported as done.
    bool finalizar()
    {
        m_andamento.passo();
        m_andamento.status(QStringLiteral("Conferindo/desativando registro de ficha técnica"));
        QList<std::array<qint64, 3>> fichas;
        if (!lerLinhas(QStringLiteral("SELECT PRO_CODIGO, PNI_NIVEL, ITE_CODIGO FROM FICHATECNICA WHERE LOJ_CODIGO = :L"),
                       [&fichas](const FbLinha &r) { fichas.append({r.valor(0).asInteger(), r.valor(1).asInteger(), r.valor(2).asInteger()}); }))
            return false;
        for (const auto &f : fichas)
            if (!m_recebidosTexto.contains(chaveFicha(f[0], f[1], f[2]))
                && !exec(QStringLiteral("DELETE FROM FICHATECNICA WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P AND PNI_NIVEL = :N AND ITE_CODIGO = :I"),
                         {{"L", m_loja}, {"P", f[0]}, {"N", f[1]}, {"I", f[2]}}))
                return false;
        if (!conferir(QStringLiteral("Conferindo/desativando registro de itens de estoque"),
                      QStringLiteral("SELECT ITE_CODIGO, ITE_ATIVO FROM CADITEMESTOQUE WHERE LOJ_CODIGO = :L ORDER BY ITE_CODIGO"), 4,
                      QStringLiteral("UPDATE CADITEMESTOQUE SET ITE_ATIVO = 'N', ITE_DTDESATIVACAO = CURRENT_DATE WHERE LOJ_CODIGO = :L AND ITE_CODIGO = :C"),
                      m_maior[QStringLiteral("ITE_CODIGO")])
            || !conferir(QStringLiteral("Conferindo/desativando registro de grupo de itens"),
                         QStringLiteral("SELECT GRI_CODIGO, GRI_ATIVO FROM CADGRUPOITEM WHERE LOJ_CODIGO = :L ORDER BY GRI_CODIGO"), 3,
                         QStringLiteral("UPDATE CADGRUPOITEM SET GRI_ATIVO = 'N', GRI_DTDESATIVACAO = CURRENT_DATE WHERE LOJ_CODIGO = :L AND GRI_CODIGO = :C"),
                         m_maior[QStringLiteral("GRI_CODIGO")]))
            return false;
        // Products: a level not received goes inactive; a product that nothing keeps goes too.
        m_andamento.passo();
        m_andamento.status(QStringLiteral("Conferindo/desativando registro de produto"));
        QHash<qint64, ProdutoChave> produtos;
        if (!lerProdutos(produtos))
            return false;
        QList<qint64> codigos = produtos.keys();
        std::sort(codigos.begin(), codigos.end());
        qint64 &maiorProduto = m_maior[QStringLiteral("PRO_CODIGO")];
        for (qint64 cod : codigos) {
            const ProdutoChave &p = produtos.value(cod);
            bool mantido = p.niveis.isEmpty();
            for (auto it = p.niveis.cbegin(); it != p.niveis.cend(); ++it) {
                if (m_recebidos[2].contains(cod * 100 + it.key()) || !it.value()) {
                    mantido = true;
                    continue;
                }
                if (!exec(QStringLiteral("UPDATE CADPRODUTONIVEL SET PNI_ATIVO = 'N', PNI_DTDESATIVACAO = CURRENT_DATE "
                                         "WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C AND PNI_NIVEL = :N"),
                          {{"L", m_loja}, {"C", cod}, {"N", it.key()}}))
                    return false;
            }
            if (!mantido && p.ativo) {
                if (!exec(QStringLiteral("UPDATE CADPRODUTO SET PRO_ATIVO = 'N', PRO_DTDESATIVACAO = CURRENT_DATE WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :C"),
                          {{"L", m_loja}, {"C", cod}}))
                    return false;
                ++r.desativados;
            } else {
                maiorProduto = cod;
            }
        }
        if (!conferir(QStringLiteral("Conferindo/desativando registro de grupo de produto"),
                      QStringLiteral("SELECT GRP_CODIGO, GRP_ATIVO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L ORDER BY GRP_CODIGO"), 1,
                      QStringLiteral("UPDATE CADGRUPOPRODUTO SET GRP_ATIVO = 'N', GRP_DTDESATIVACAO = CURRENT_DATE WHERE LOJ_CODIGO = :L AND GRP_CODIGO = :C"),
                      m_maior[QStringLiteral("GRP_CODIGO")])
            || !conferir(QStringLiteral("Conferindo/desativando registro de finalizador"),
                         QStringLiteral("SELECT FIN_CODIGO, FIN_ATIVO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L ORDER BY FIN_CODIGO"), 6,
                         QStringLiteral("UPDATE CADFINALIZADOR SET FIN_ATIVO = 'N', FIN_DTDESATIVACAO = CURRENT_DATE WHERE LOJ_CODIGO = :L AND FIN_CODIGO = :C"),
                         m_maior[QStringLiteral("FIN_CODIGO")]))
            return false;
        // Tax rates of the file; without any the status line is cleared.
        m_andamento.passo();
        if (m_aliquotas.isEmpty())
            m_andamento.status(QString());
        else {
            m_andamento.status(QStringLiteral("Atualizando a configuração de alíquota"));
            definir(QStringLiteral("CFG_SINCALIQUOTA"), QStringLiteral("S"));
            for (const auto &[pro, codigo] : m_aliquotas) {
                QString tipo, aliquota;
                DesmembrarAliquota(codigo, tipo, aliquota);
                Currency valor;
                if (!decimal(aliquota, valor))
                    throw RegistroInvalido(QStringLiteral("alíquota inválida do produto %1").arg(pro).toStdString());
                if (!exec(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = :A, PRO_ST = :S WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"),
                          {{"A", valor}, {"S", tipo}, {"L", m_loja}, {"P", pro}}))
                    return false;
            }
        }
        // The touch groups, guided sale and the other registers the file lists whole.
        if (!m_outros.reconciliar(m_andamento))
            return false;
        if (m_outros.vendaOrientada())
            m_maior[QStringLiteral("GRT_CODIGO")] = m_outros.maiorGrupoTouch();
        else
            m_maior[QStringLiteral("GRT_CODIGO")] = 0;
        m_maior[QStringLiteral("DOW_CODIGO")] = m_outros.imagens();
        // Reference products.
        for (const auto &[ref, pro] : m_referencias) {
            DataSetPtr ds;
            if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM CADPRODUTO WHERE PRO_CODIGO = :R"), ds, m_tr, {{"R", ref}}) != TMDDatabase::rsOk)
                return false;
            if (!ds->IsEmpty()) {
                // The link is set on the store's product alone, as only the store's links were
                // cleared: another store's product of the same code keeps what its own file said.
                if (!exec(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = :R WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"),
                          {{"R", ref}, {"L", m_loja}, {"P", pro}}))
                    return false;
            } else {
                DataSetPtr produto;
                if (m_db.Consultar(QStringLiteral("SELECT FIRST 1 PRO_DESCRICAO FROM CADPRODUTO WHERE PRO_CODIGO = :P"), produto, m_tr,
                                   {{"P", pro}})
                    != TMDDatabase::rsOk)
                    return false;
                const QString descricao = produto->IsEmpty() ? QString() : produto->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
                referenciasNaoEncontradas << QStringLiteral("%1 | %2 - Ref.: %3").arg(pro).arg(descricao).arg(ref);
            }
        }
        // Settings of the run, in the same transaction.
        definir(QStringLiteral("CFG_SINCVO"), m_outros.vendaOrientada() ? QStringLiteral("S") : QStringLiteral("N"));
        if (m_outros.vendaOrientada())
            definir(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
        // The update programme's date of the identification record.
        if (!m_outros.dataPrograma().isEmpty())
            definir(QStringLiteral("CFG_ULTDATAPROGATUPROD"), m_outros.dataPrograma());
        if (m_novoProduto)
            definir(QStringLiteral("CFG_ASSISTCFGPRODUTONOVO"), QStringLiteral("N"));
        definir(QStringLiteral("CFG_DATAHORAULTIATUAPROD"), agora());
        definir(QStringLiteral("CFG_KEYULTIATUAPROD"), m_chave);
        const int lojaCfg = MDIdentity(m_md).iLOJ_CODIGO;
        for (auto it = m_config.cbegin(); it != m_config.cend(); ++it)
            if (!gravarConfig(m_md, m_tr, lojaCfg, it.key(), it.value()))
                return false;
        return AtualizarProdutosOpcoes(m_md, m_loja);
    }

public:
    QMap<QString, qint64> m_maior;

private:
    TMDCore &m_md;
    TMDDatabase &m_db;
    int m_loja;
    QString m_chave;
    Andamento m_andamento;
    quint8 m_tr = TMDDatabase::ibtPrincipal;
    int m_linha = 0;
    QSet<qint64> m_chaves, m_rcad;
    QSet<QString> m_chavesTexto, m_recebidosTexto;
    QHash<qint64, ProdutoChave> m_produtos;
    QHash<int, QSet<qint64>> m_recebidos;
    QHash<qint64, int> m_posicoesCombo; // the combos whose positions the run has replaced, and how many it stored
    QList<QPair<int, QString>> m_aliquotas;
    QList<QPair<qint64, qint64>> m_referencias;
    QMap<QString, QString> m_config;
    OutrosRegistros m_outros;
    mutable std::optional<bool> m_sincFiscal, m_sincBarras;
    bool m_mantemPrecos = false;
    bool m_switchesFiscais = false;
    bool m_novoProduto = false;
};

// The resend section before the catalogue: the cash days it names go out again.
bool lerSecaoReenvio(TMDCore &md, const QStringList &linhas, int fim, quint8 componente)
{
    int i = 0;
    while (i < fim && linhas.at(i).trimmed().toUpper() != QLatin1String("|REENVIOMOVIMENTO|"))
        ++i;
    for (++i; i < fim; ++i) {
        const QString l = linhas.at(i).trimmed();
        QString s;
        if (l.isEmpty())
            continue;
        if (CabecalhoSecao(l, s))
            break;
        const QDate ini = QDate::fromString(l.mid(0, 8), QStringLiteral("yyyyMMdd"));
        const QDate fimP = QDate::fromString(l.mid(9, 8), QStringLiteral("yyyyMMdd"));
        if (!ini.isValid() || !fimP.isValid())
            throw RegistroInvalido(QStringLiteral("período de reenvio inválido: %1").arg(l).toStdString());
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_EXPORTADO = 'N' WHERE LOJ_CODIGO = :L AND CAI_DATA BETWEEN :I AND :F"),
                                       0, componente, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"I", ini}, {"F", fimP}})
            != TMDDatabase::rsOk)
            return false;
    }
    return true;
}

void elevarVersaoDownload(TMDCore &md)
{
    try {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONTROLE SET VER_VERSAODOWNLOAD = COALESCE(VER_VERSAODOWNLOAD, 0) + 1"), 0,
                                       tr.componente())
            != TMDDatabase::rsOk) {
            log(md, QStringLiteral("Versão de download não elevada (o erro foi registrado pelo banco)."));
            return;
        }
        QThread::msleep(1000);
        tr.confirmar();
    } catch (const FbError &e) {
        // The update goes on without it: the download version only tells the image download to
        // look again.
        log(md, QStringLiteral("Versão de download não elevada: ") + QString::fromStdString(e.what()));
    }
}

// The end of a run that read the file (applied, or without its first section): the fiscal-mode
// switches are read again (the file may have set them, and then their guard digest is stored
// anew first) and the menu version is reported when the settings ask for it.
void aposExecucao(TMDCore &md, bool switchesGravados)
{
    TMDConfigFiscal &f = MDConfigFiscal(md);
    if (switchesGravados && !f.GeraMD5CFG(true))
        log(md, QStringLiteral("Assinatura da configuração fiscal não gravada após a atualização."));
    if (f.CarrConfMndrCFG() != TMDConfigFiscal::ResultadoCfg::Ok)
        log(md, QStringLiteral("Configuração fiscal não conferida após a atualização."));
    Untcomunicador::EnviInfoAtuaCardWeb(md);
}

} // namespace

ResultadoProduto SincAtuaProduto(TMDCore &md, int loja, const QString &franquia, const QString & /*codLoja*/, Progresso *p)
{
    ResultadoProduto falha;
    const QString nome = NomeArquivoProduto(franquia);
    const QString caminho = QDir(MDIdentity(md).sCFG_PATHSINC).filePath(nome);
    if (!QFile::exists(caminho)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A sincronização - Atualização de Produto - não será realizada, pois o arquivo de "
                                                      "sincronização não foi encontrado."));
        return falha;
    }
    const Arquivo a = LerArquivo(caminho);
    int inicio = -1;
    if (a.linhas.size() >= 2)
        for (int i = 0; i < a.linhas.size() && inicio < 0; ++i)
            if (a.linhas.at(i).trimmed().toUpper() == QLatin1String("|GRVENDA|"))
                inicio = i;
    if (inicio < 0) {
        log(md, nome + QStringLiteral(": sem a seção |GRVENDA|; nada aplicado."));
        aposExecucao(md, false);
        return falha;
    }
    // The progress shows what is being done before the download version is raised and the
    // signature is read, the steps that make the operator wait first.
    Execucao e(md, loja, p);
    e.ajustando();
    // The download version of every row of CONTROLE goes up first, in a short transaction of its
    // own held a second before its commit, and stays whatever the update then does.
    elevarVersaoDownload(md);
    // The file's signature is checked before the catalogue is touched: a refused file changes
    // nothing else.
    QString chave;
    if (!ValidarAssinaturaAtualizacaoProdutos(md, caminho, chave)) {
        log(md, nome + QStringLiteral(": recusado na verificação de assinatura."));
        return falha;
    }
    e.definirChave(chave);
    try {
        // The registers' records are read whole first: a field that cannot be read refuses the
        // file before any statement runs.
        QString secao;
        for (int i = inicio; i < a.linhas.size(); ++i) {
            const QString &l = a.linhas.at(i);
            if (LinhaEmBranco(l) || l.contains(QLatin1String("|KEY:")) || CabecalhoSecao(l, secao))
                continue;
            OutrosRegistros::validar(secao, l, i + 1);
        }
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        if (!lerSecaoReenvio(md, a.linhas, inicio, tr.componente()) || !e.aplicar(a.linhas, inicio, tr.componente())) {
            log(md, nome + QStringLiteral(": instrução recusada; nada aplicado, o arquivo fica para a próxima atualização."));
            return falha;
        }
        PontoQueda::Marcar("atualizacao-produto-aplicada");
        tr.confirmar();
    } catch (const RegistroInvalido &x) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O arquivo de atualização %1 não foi aplicado: %2.").arg(nome, QString::fromStdString(x.what())));
        log(md, nome + QStringLiteral(": ") + QString::fromStdString(x.what()));
        return falha;
    }
    PontoQueda::Marcar("atualizacao-produto-confirmada");
    // Told once the inclusion is stored: the notice says it was.
    if (!e.referenciasNaoEncontradas.isEmpty())
        Sincronismo::AvisarProdutosReferencia(e.referenciasNaoEncontradas.join(QLatin1Char('\r')));
    // Counters follow the catalogue (their own short transactions), then the file goes.
    TMDCounters &c = MDCounters(md);
    for (auto it = e.m_maior.cbegin(); it != e.m_maior.cend(); ++it)
        (void)c.GerarControle(loja, it.key(), int(it.value()), true);
    (void)c.GerarControle(MDIdentity(md).iLOJ_CODIGO, QStringLiteral("VER_VERSAODADOS"),
                          c.ExibirControle(MDIdentity(md).iLOJ_CODIGO, QStringLiteral("VER_VERSAODADOS")) + 1, true);
    (void)apagar(md, caminho);
    recarregarConfig(md);
    aposExecucao(md, e.gravouSwitchesFiscais());
    ResultadoProduto r = e.r;
    r.aplicado = true;
    r.chave = chave;
    log(md, QStringLiteral("%1 aplicado: %2 produto(s), %3 desativado(s).").arg(nome).arg(r.produtos).arg(r.desativados));
    return r;
}

} // namespace AtualizacaoTabelas
