#include "backoffice/catalogue/ConfigProdutoVenda.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "core/db/TransacaoEscopo.h"
#include "sale/model/VendaInterno.h"

#include <QSet>

namespace ConfigProdutoVenda {

namespace {

QString texto(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

QString inteiro(const DataSetPtr &ds, const char *campo)
{
    const SqlValue v = ds->FieldByName(QString::fromLatin1(campo));
    return v.isNull() ? QString() : QString::number(v.asInteger());
}

const Codigo *achar(const std::vector<Codigo> &lista, const QString &codigo)
{
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const Codigo &x : lista)
        if (x.codigo == c)
            return &x;
    return nullptr;
}

std::vector<Codigo> lerCodigos(TMDCore &md, const QString &sql, int loja)
{
    std::vector<Codigo> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}}) == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next())
            r.push_back({int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger()), texto(ds, "DESCRICAO")});
        ds->Close();
    }
    return r;
}

QString flagOuN(const QString &v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("N") : v.trimmed().toUpper();
}

int inteiroOuZero(const QString &v)
{
    return v.trimmed().toInt();
}

// Empty stays null: a code never filled in keeps reading as missing.
using VendaInterno::textoOuNulo;

} // namespace

QStringList Linha::valores() const
{
    return {DPI_CODIGO,     TRP_CODIGO, PRO_COMBINACAO, PRO_COMPOSICAO,   PRO_QTDEFRACIONADA,         PRO_OBSOBRIGATORIA,
            PRO_PRIORIDADE, PRO_CGP,    PRO_CST,        PRO_CFOP,         PRO_NCM,                    PRO_CEST,
            PRO_DESCRESUMIDA, PRO_CONSIDVLRPRODPRINCIPAL, PRO_REGISTRAR, PRO_IMPRDEPTODESMEMBRARVO};
}

const Codigo *Listas::departamento(const QString &codigo) const
{
    return achar(departamentos, codigo);
}

const Codigo *Listas::display(const QString &codigo) const
{
    return achar(displays, codigo);
}

Listas CarregarListas(int loja)
{
    TMDCore &md = ModuloAtual();
    Listas l;
    l.departamentos = lerCodigos(md, QStringLiteral("SELECT DPI_CODIGO AS CODIGO, DPI_DESCRICAO AS DESCRICAO FROM CADDEPTOIMPRESSAO "
                                                    "WHERE LOJ_CODIGO = :LOJ ORDER BY DPI_DESCRICAO"),
                                 loja);
    l.displays = lerCodigos(md, QStringLiteral("SELECT TRP_CODIGO AS CODIGO, TRP_DESCRICAO AS DESCRICAO FROM CADTRP "
                                               "WHERE LOJ_CODIGO = :LOJ ORDER BY TRP_DESCRICAO"),
                            loja);
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return l;
}

bool CriarDisplaysProdutos()
{
    TMDCore &md = ModuloAtual();
    TransacaoEscopo tr(md, TMDDatabase::ibtTEF);
    for (int seq = 1; seq <= 3; ++seq)
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                          "SELECT P.LOJ_CODIGO, P.PRO_CODIGO, CAST(:SEQ AS SMALLINT), 0 FROM CADPRODUTO P "
                                          "WHERE NOT EXISTS (SELECT 1 FROM RELTRPPRODUTO R WHERE R.LOJ_CODIGO = P.LOJ_CODIGO "
                                          "AND R.PRO_CODIGO = P.PRO_CODIGO AND R.TPP_SEQUENCIA = :SEQ2)"),
                           0, tr.componente(), {{QStringLiteral("SEQ"), seq}, {QStringLiteral("SEQ2"), seq}})
            != TMDDatabase::rsOk)
            return false;
    tr.confirmar();
    return true;
}

bool ValidarGrupo(int loja, int grupo, QString *descricao)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    const bool achou = MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_ATIVO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                                   "AND GRP_ATIVO = 'S' AND GRP_CODIGO = :GRP"),
                                    ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("GRP"), grupo}})
                           == TMDDatabase::rsOk
                       && !ds->IsEmpty();
    if (achou && descricao)
        *descricao = texto(ds, "GRP_DESCRICAO");
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    if (!achou)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
    return achou;
}

std::vector<Linha> Carregar(int loja, const Filtro &f, const Listas &listas)
{
    TMDCore &md = ModuloAtual();
    QString sql = QStringLiteral(
        "SELECT R.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_DESCRESUMIDA, P.PRO_CONSIDVLRPRODPRINCIPAL, P.PRO_DATAIMPORTACAO, "
        "P.PRO_REGISTRAR, R.DPI_CODIGO, RTP.TRP_CODIGO, R.PRO_COMBINACAO, R.PRO_COMPOSICAO, R.PRO_QTDEFRACIONADA, "
        "R.PRO_PRIORIDADE, R.PRO_OBSOBRIGATORIA, R.PRO_CST, R.PRO_CFOP, R.PRO_CGP, P.PRO_CODIGOREFERENCIA, P.PRO_CEST, "
        "P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.PRO_ST, R.PRO_NCM, REF.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO "
        "FROM RCADPRODUTO R "
        "INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO AND P.PRO_ATIVO = 'S') "
        "LEFT JOIN RELTRPPRODUTO RTP ON (RTP.LOJ_CODIGO = R.LOJ_CODIGO AND RTP.PRO_CODIGO = R.PRO_CODIGO "
        "AND RTP.TRP_CODIGO = R.TRP_CODIGO AND RTP.TPP_SEQUENCIA = 1) "
        "LEFT JOIN CADPRODUTO REF ON (REF.LOJ_CODIGO = P.LOJ_CODIGO AND REF.PRO_CODIGO = P.PRO_CODIGOREFERENCIA) "
        "WHERE R.LOJ_CODIGO = :LOJ");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    if (f.grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), f.grupo});
    }
    if (!f.descricao.isEmpty()) {
        sql += QStringLiteral(" AND P.PRO_DESCRICAO LIKE :DESCR");
        params.push_back({QStringLiteral("DESCR"), QLatin1Char('%') + f.descricao + QLatin1Char('%')});
    }
    sql += f.porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO") : QStringLiteral(" ORDER BY P.PRO_CODIGO");
    std::vector<Linha> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) == TMDDatabase::rsOk) {
        r.reserve(size_t(ds->RecordCount()));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Linha l;
            l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            l.PRO_DESCRICAO = texto(ds, "PRO_DESCRICAO");
            l.PRO_DESCRESUMIDA = ds->FieldByName(QStringLiteral("PRO_DESCRESUMIDA")).asString();
            l.PRO_CONSIDVLRPRODPRINCIPAL = texto(ds, "PRO_CONSIDVLRPRODPRINCIPAL");
            l.PRO_DATAIMPORTACAO = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
            l.PRO_REGISTRAR = texto(ds, "PRO_REGISTRAR");
            l.DPI_CODIGO = inteiro(ds, "DPI_CODIGO");
            l.TRP_CODIGO = inteiro(ds, "TRP_CODIGO");
            l.PRO_COMBINACAO = texto(ds, "PRO_COMBINACAO");
            l.PRO_COMPOSICAO = texto(ds, "PRO_COMPOSICAO");
            l.PRO_QTDEFRACIONADA = texto(ds, "PRO_QTDEFRACIONADA");
            l.PRO_PRIORIDADE = inteiro(ds, "PRO_PRIORIDADE");
            l.PRO_OBSOBRIGATORIA = texto(ds, "PRO_OBSOBRIGATORIA");
            l.PRO_CST = texto(ds, "PRO_CST");
            l.PRO_CFOP = texto(ds, "PRO_CFOP");
            l.PRO_CGP = texto(ds, "PRO_CGP");
            l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
            l.PRO_REFERENCIADESCRICAO = texto(ds, "PRO_REFERENCIADESCRICAO");
            l.PRO_CEST = inteiro(ds, "PRO_CEST");
            l.PRO_IMPRDEPTODESMEMBRARVO = texto(ds, "PRO_IMPRDEPTODESMEMBRARVO");
            l.PRO_ALIQUOTA = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency();
            l.PRO_ST = texto(ds, "PRO_ST").toUpper();
            l.PRO_NCM = texto(ds, "PRO_NCM");
            l.ALIQUOTA = ConfigAliquotaGeral::AliquotaExibida(l.PRO_ST, l.PRO_ALIQUOTA);
            l.ERROCST = ConfigAliquotaGeral::ErroCST(l.PRO_ST, l.PRO_CST);
            if (const Codigo *d = listas.departamento(l.DPI_CODIGO))
                l.DPI_DESCRICAO = d->descricao;
            if (const Codigo *t = listas.display(l.TRP_CODIGO))
                l.TRP_DESCRICAO = t->descricao;
            l.gravado = l.valores();
            r.push_back(std::move(l));
        }
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return r;
}

QDate UltimaImportacao(int loja)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    QDate d;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(PRO_DATAIMPORTACAO) AS PRO_DATAIMPORTACAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND PRO_ATIVO = 'S'"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        == TMDDatabase::rsOk) {
        if (!ds->IsEmpty())
            d = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return d;
}

bool Postar(const Listas &listas, Linha &l, const QString &dpiAntes, const QString &trpAntes)
{
    const Codigo *d = listas.departamento(l.DPI_CODIGO);
    if (!d) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Departamento de impressão não cadastrado."));
        l.DPI_CODIGO = dpiAntes;
        return false;
    }
    l.DPI_DESCRICAO = d->descricao;
    const Codigo *t = listas.display(l.TRP_CODIGO);
    if (!t) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("TRP não cadastrado."));
        l.TRP_CODIGO = trpAntes;
        return false;
    }
    l.TRP_DESCRICAO = t->descricao;
    for (QString *f : {&l.PRO_COMBINACAO, &l.PRO_COMPOSICAO, &l.PRO_QTDEFRACIONADA, &l.PRO_OBSOBRIGATORIA})
        *f = f->toUpper();
    return true;
}

int AplicarEmLote(const Listas &listas, std::vector<Linha> &linhas, const std::vector<int> &indices, const Alteracao &a)
{
    int alteradas = 0;
    for (int i : indices) {
        Linha &l = linhas.at(size_t(i));
        if (l.referencia())
            continue;
        const QString dpiAntes = l.DPI_CODIGO, trpAntes = l.TRP_CODIGO;
        if (a.departamento) {
            l.DPI_CODIGO = QString::number(a.departamento->codigo);
            l.DPI_DESCRICAO = a.departamento->descricao;
        }
        if (a.display) {
            l.TRP_CODIGO = QString::number(a.display->codigo);
            l.TRP_DESCRICAO = a.display->descricao;
        }
        const std::pair<const std::optional<QString> *, QString *> campos[] = {
            {&a.PRO_PRIORIDADE, &l.PRO_PRIORIDADE},
            {&a.PRO_COMBINACAO, &l.PRO_COMBINACAO},
            {&a.PRO_COMPOSICAO, &l.PRO_COMPOSICAO},
            {&a.PRO_QTDEFRACIONADA, &l.PRO_QTDEFRACIONADA},
            {&a.PRO_OBSOBRIGATORIA, &l.PRO_OBSOBRIGATORIA},
            {&a.PRO_CGP, &l.PRO_CGP},
            {&a.PRO_CST, &l.PRO_CST},
            {&a.PRO_CFOP, &l.PRO_CFOP},
            {&a.PRO_NCM, &l.PRO_NCM},
            {&a.PRO_CEST, &l.PRO_CEST},
            {&a.PRO_CONSIDVLRPRODPRINCIPAL, &l.PRO_CONSIDVLRPRODPRINCIPAL},
            {&a.PRO_REGISTRAR, &l.PRO_REGISTRAR},
            {&a.PRO_IMPRDEPTODESMEMBRARVO, &l.PRO_IMPRDEPTODESMEMBRARVO},
        };
        for (const auto &[valor, campo] : campos)
            if (*valor)
                *campo = **valor;
        if (a.PRO_CST)
            l.ERROCST = ConfigAliquotaGeral::ErroCST(l.PRO_ST, l.PRO_CST);
        (void)Postar(listas, l, dpiAntes, trpAntes);
        ++alteradas;
    }
    return alteradas;
}


namespace {

// What one row writes, as the bound values of its row in the save's temporary table.
SqlParams escrita(int loja, const Linha &l)
{
    const SqlValue cest = l.PRO_CEST.trimmed().isEmpty() ? SqlValue() : SqlValue(l.PRO_CEST.trimmed().toLongLong());
    return {{QStringLiteral("LOJ"), loja},
            {QStringLiteral("PRO"), l.PRO_CODIGO},
            {QStringLiteral("DPI"), inteiroOuZero(l.DPI_CODIGO)},
            {QStringLiteral("TRP"), inteiroOuZero(l.TRP_CODIGO)},
            {QStringLiteral("COMB"), flagOuN(l.PRO_COMBINACAO)},
            {QStringLiteral("COMP"), flagOuN(l.PRO_COMPOSICAO)},
            {QStringLiteral("FRAC"), flagOuN(l.PRO_QTDEFRACIONADA)},
            {QStringLiteral("OBS"), flagOuN(l.PRO_OBSOBRIGATORIA)},
            {QStringLiteral("CGP"), textoOuNulo(l.PRO_CGP)},
            {QStringLiteral("CST"), textoOuNulo(l.PRO_CST)},
            {QStringLiteral("CFOP"), textoOuNulo(l.PRO_CFOP)},
            {QStringLiteral("PRI"), inteiroOuZero(l.PRO_PRIORIDADE)},
            {QStringLiteral("NCM"), textoOuNulo(l.PRO_NCM)},
            {QStringLiteral("DRES"), l.PRO_DESCRESUMIDA.isEmpty() ? SqlValue() : SqlValue(l.PRO_DESCRESUMIDA)},
            {QStringLiteral("PRINC"), flagOuN(l.PRO_CONSIDVLRPRODPRINCIPAL)},
            {QStringLiteral("DESM"), flagOuN(l.PRO_IMPRDEPTODESMEMBRARVO)},
            {QStringLiteral("REG"), textoOuNulo(l.PRO_REGISTRAR)},
            {QStringLiteral("CEST"), cest}};
}

// The statements that carry the rows of the temporary table into the three tables. The store row
// is written for every row given, so it must touch exactly one row each; the product and its main
// display row are written only where they differ from what is stored, and the check after them
// makes sure that both still exist for every row given.
struct Aplicacao
{
    QString sql;
    bool todas; // every row given must be touched
};
const Aplicacao aplicacoes[] = {
    {QStringLiteral("MERGE INTO RCADPRODUTO R USING TMPCONFIGPRODUTOVENDA T "
                    "ON (R.LOJ_CODIGO = T.LOJ_CODIGO AND R.PRO_CODIGO = T.PRO_CODIGO) "
                    "WHEN MATCHED THEN UPDATE SET DPI_CODIGO = T.DPI_CODIGO, TRP_CODIGO = T.TRP_CODIGO, "
                    "PRO_COMBINACAO = T.PRO_COMBINACAO, PRO_COMPOSICAO = T.PRO_COMPOSICAO, "
                    "PRO_QTDEFRACIONADA = T.PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA = T.PRO_OBSOBRIGATORIA, "
                    "PRO_CGP = T.PRO_CGP, PRO_CST = T.PRO_CST, PRO_CFOP = T.PRO_CFOP, PRO_PRIORIDADE = T.PRO_PRIORIDADE, "
                    "PRO_NCM = T.PRO_NCM"),
     true},
    {QStringLiteral("MERGE INTO CADPRODUTO P USING TMPCONFIGPRODUTOVENDA T "
                    "ON (P.LOJ_CODIGO = T.LOJ_CODIGO AND P.PRO_CODIGO = T.PRO_CODIGO) "
                    "WHEN MATCHED AND (P.PRO_DESCRESUMIDA IS DISTINCT FROM T.PRO_DESCRESUMIDA "
                    "OR P.PRO_CONSIDVLRPRODPRINCIPAL IS DISTINCT FROM T.PRO_CONSIDVLRPRODPRINCIPAL "
                    "OR P.PRO_IMPRDEPTODESMEMBRARVO IS DISTINCT FROM T.PRO_IMPRDEPTODESMEMBRARVO "
                    "OR P.PRO_REGISTRAR IS DISTINCT FROM T.PRO_REGISTRAR OR P.PRO_CEST IS DISTINCT FROM T.PRO_CEST) "
                    "THEN UPDATE SET PRO_DESCRESUMIDA = T.PRO_DESCRESUMIDA, "
                    "PRO_CONSIDVLRPRODPRINCIPAL = T.PRO_CONSIDVLRPRODPRINCIPAL, "
                    "PRO_IMPRDEPTODESMEMBRARVO = T.PRO_IMPRDEPTODESMEMBRARVO, PRO_REGISTRAR = T.PRO_REGISTRAR, "
                    "PRO_CEST = T.PRO_CEST"),
     false},
    {QStringLiteral("MERGE INTO RELTRPPRODUTO D USING TMPCONFIGPRODUTOVENDA T "
                    "ON (D.LOJ_CODIGO = T.LOJ_CODIGO AND D.PRO_CODIGO = T.PRO_CODIGO AND D.TPP_SEQUENCIA = 1) "
                    "WHEN MATCHED AND D.TRP_CODIGO IS DISTINCT FROM T.TRP_CODIGO THEN UPDATE SET TRP_CODIGO = T.TRP_CODIGO"),
     false},
};
// Rows given whose product row and main display row exist (after the statements above, which
// lock what they wrote).
const QString sqlPresentes = QStringLiteral(
    "SELECT COUNT(*) FROM TMPCONFIGPRODUTOVENDA T WHERE EXISTS (SELECT 1 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = T.LOJ_CODIGO "
    "AND P.PRO_CODIGO = T.PRO_CODIGO) AND EXISTS (SELECT 1 FROM RELTRPPRODUTO D WHERE D.LOJ_CODIGO = T.LOJ_CODIGO "
    "AND D.PRO_CODIGO = T.PRO_CODIGO AND D.TPP_SEQUENCIA = 1)");

} // namespace

ResultadoGravacao Salvar(int loja, std::vector<Linha> &linhas, const std::vector<int> &indices, QStringList *referencias,
                         const Progresso &progresso)
{
    TMDCore &md = ModuloAtual();
    // Every row given is written, changed or not: its values go to the temporary table (one
    // prepared insert a row), then one statement per table applies them all at once.
    static const QString sqlTemporaria = QStringLiteral(
        "INSERT INTO TMPCONFIGPRODUTOVENDA (LOJ_CODIGO, PRO_CODIGO, DPI_CODIGO, TRP_CODIGO, PRO_COMBINACAO, PRO_COMPOSICAO, "
        "PRO_QTDEFRACIONADA, PRO_OBSOBRIGATORIA, PRO_CGP, PRO_CST, PRO_CFOP, PRO_PRIORIDADE, PRO_NCM, PRO_DESCRESUMIDA, "
        "PRO_CONSIDVLRPRODPRINCIPAL, PRO_IMPRDEPTODESMEMBRARVO, PRO_REGISTRAR, PRO_CEST) VALUES (:LOJ, :PRO, :DPI, :TRP, "
        ":COMB, :COMP, :FRAC, :OBS, :CGP, :CST, :CFOP, :PRI, :NCM, :DRES, :PRINC, :DESM, :REG, :CEST)");
    const auto erro = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
        return ResultadoGravacao::Erro;
    };
    QStringList alterados;
    const int total = int(indices.size());
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        int feito = 0;
        for (int i : indices) {
            if (progresso && feito % 500 == 0 && !progresso(feito, total))
                return ResultadoGravacao::Interrompido;
            ++feito;
            const Linha &l = linhas.at(size_t(i));
            if (l.valores() != l.gravado)
                alterados << QString::number(l.PRO_CODIGO);
            if (MDDatabase(md).ExecutarSQL(sqlTemporaria, 0, tr.componente(), escrita(loja, l)) != TMDDatabase::rsOk)
                return erro(); // the scope rolls everything back
        }
        if (progresso && !progresso(total, total))
            return ResultadoGravacao::Interrompido;
        qint64 presentes = -1;
        const QString *sql = nullptr; // the statement running, for the error log
        try {
            FbTransaction &ft = MDDatabase(md).TransacaoComponente(tr.componente());
            for (const Aplicacao &a : aplicacoes) {
                sql = &a.sql;
                const qint64 tocadas = MDDatabase(md).ibdConexao()->execute(ft, a.sql);
                MDDatabase(md).RegistrarTrabalho(tr.componente());
                // A product removed (or a row missing) since the list was read: nothing of the save stays.
                if (a.todas ? tocadas != total : tocadas > total)
                    return erro();
            }
            sql = &sqlPresentes;
            DataSetPtr ds = MDDatabase(md).ibdConexao()->query(ft, sqlPresentes);
            ds->First();
            presentes = ds->Field(0).asInteger();
        } catch (const FbError &e) {
            (void)MDDatabase(md).TratarErro(e, QStringLiteral("ConfigProdutoVenda::Salvar"), sql ? *sql : QString());
            return erro();
        }
        if (presentes != total)
            return erro();
        tr.confirmar();
    }
    (void)Untfuncoes::ConfigurarProdutoSincronizado(QStringLiteral("N"));
    Untfuncoes::AtualizarVersaoDados();
    for (int i : indices) {
        Linha &l = linhas[size_t(i)];
        l.gravado = l.valores();
    }
    if (referencias && !alterados.isEmpty()) {
        // Only the products some product names as its reference have anything to pass on.
        DataSetPtr ds;
        QSet<QString> nomeados;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA IS NOT NULL "
                                        "AND LOJ_CODIGO = :LOJ"),
                         ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
            == TMDDatabase::rsOk) {
            for (ds->First(); !ds->Eof(); ds->Next())
                nomeados.insert(QString::number(ds->Field(0).asInteger()));
            ds->Close();
        }
        ConfigAliquotaGeral::EncerrarLeitura(md);
        for (const QString &c : alterados)
            if (nomeados.contains(c))
                *referencias << c;
    }
    return ResultadoGravacao::Gravado;
}

} // namespace ConfigProdutoVenda
