// The promotion by product, banner and specific loyalty programme reports.
#include "reports/RelatoriosCadastro.h"

#include "printing/Untfuncoes_cabecalho.h"
#include "reports/EscritaTexto.h"

namespace Controle {

namespace {

bool Marcado(const QString &flag)
{
    return flag.trimmed().toUpper() == QLatin1String("S");
}

QString SimNao(const QString &flag)
{
    return Marcado(flag) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString SIMNAO(const QString &flag)
{
    return Marcado(flag) ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

QString CodigoNome(const CodigoFiltro &c)
{
    return QString::number(c.codigo) + QStringLiteral(" - ") + c.nome;
}

QString Periodo(const QDate &ini, const QDate &fim)
{
    return QStringLiteral("Periodo: ") + DataCurta(ini) + QStringLiteral(" a ") + DataCurta(fim);
}

// A validity from `ini` to `fim` columns that overlaps the period :I to :F.
QString Sobreposicao(const QString &ini, const QString &fim)
{
    return QStringLiteral(" AND (CAST(:I AS DATE) BETWEEN %1 AND %2 OR CAST(:F AS DATE) BETWEEN %1 AND %2 OR %1 BETWEEN :I AND :F OR %2 BETWEEN :I AND :F)")
        .arg(ini, fim);
}

// A title fitted to the width left by its closing "Ativo: ..." part, then that part.
QString ComAtivo(const QString &titulo, const QString &ativo, int largura = 80)
{
    const QString fim = QStringLiteral("Ativo: ") + ativo;
    return E(titulo, largura - int(fim.size())) + fim;
}

void Corte(Escrita &e, const tImpressora &imp)
{
    if (Untfuncoes::Empty(imp.CMDGuilhotina))
        return;
    for (int k = 0; k < imp.AjusteBobina; ++k)
        e.nova(QString());
    e.guilhotina(imp);
}

const char *const DiasSql[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};

} // namespace

QString TextoEscolha(Escolha e)
{
    switch (e) {
    case Escolha::Sim:
        return QStringLiteral("Sim");
    case Escolha::Nao:
        return QStringLiteral("Não");
    default:
        return QStringLiteral("Todos");
    }
}

// ---- Promotion by product --------------------------------------------------------------------

Relatorios::Consulta PromocaoItem(const FiltroPromocaoItem &f)
{
    QString sql = QStringLiteral(
        "SELECT G.GPR_CODIGO, G.GPR_NOME, G.GPR_ATIVO, PP.PRP_CODIGO, PP.PRP_NOME, PP.PRP_ATIVO, P.PRO_CODIGO, P.PRO_DESCRICAO, "
        "PI.PPI_SEQ, PI.PPI_VALOR, PI.PPI_VALORMIX, PI.PPI_DTINICIO, PI.PPI_DTFIM, PI.PPI_ATIVO, PI.PPI_ALTVALORPDV, "
        "PI.PPI_DOM, PI.PPI_SEG, PI.PPI_TER, PI.PPI_QUA, PI.PPI_QUI, PI.PPI_SEX, PI.PPI_SAB "
        "FROM CADPRODUTO P INNER JOIN PROMOCAOPRODUTOGRUPO G ON G.LOJ_CODIGO = P.LOJ_CODIGO "
        "INNER JOIN PROMOCAOPRODUTO PP ON PP.LOJ_CODIGO = G.LOJ_CODIGO AND PP.GPR_CODIGO = G.GPR_CODIGO "
        "INNER JOIN PROMOCAOPRODUTOITEM PI ON PI.LOJ_CODIGO = PP.LOJ_CODIGO AND PI.PRP_CODIGO = PP.PRP_CODIGO AND PI.PRO_CODIGO = P.PRO_CODIGO "
        "WHERE P.LOJ_CODIGO = :L");
    sql += Sobreposicao(QStringLiteral("PI.PPI_DTINICIO"), QStringLiteral("PI.PPI_DTFIM"));
    SqlParams p{{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    const auto codigo = [&](const CodigoFiltro &c, const char *coluna, const char *nome) {
        if (!c.usado())
            return;
        sql += QStringLiteral(" AND %1 = :%2").arg(QString::fromLatin1(coluna), QString::fromLatin1(nome));
        p.push_back({QString::fromLatin1(nome), c.codigo});
    };
    codigo(f.produto, "P.PRO_CODIGO", "PRO");
    codigo(f.grupo, "G.GPR_CODIGO", "GPR");
    codigo(f.promocao, "PP.PRP_CODIGO", "PRP");
    if (f.alteraValor != Escolha::Todos)
        sql += f.alteraValor == Escolha::Sim ? QStringLiteral(" AND COALESCE(PI.PPI_ALTVALORPDV, 'N') = 'S'")
                                             : QStringLiteral(" AND COALESCE(PI.PPI_ALTVALORPDV, 'N') = 'N'");
    for (int d = 0; d < 7; ++d)
        if (f.dias[size_t(d)])
            sql += QStringLiteral(" AND COALESCE(PI.PPI_%1, 'N') = 'S'").arg(QString::fromLatin1(DiasSql[d]));
    if (f.ativo == Escolha::Sim)
        sql += QStringLiteral(" AND COALESCE(PI.PPI_ATIVO, 'N') = 'S' AND COALESCE(PP.PRP_ATIVO, 'N') = 'S' AND COALESCE(G.GPR_ATIVO, 'N') = 'S'");
    else if (f.ativo == Escolha::Nao)
        sql += QStringLiteral(" AND (COALESCE(PI.PPI_ATIVO, 'N') = 'N' OR COALESCE(PP.PRP_ATIVO, 'N') = 'N' OR COALESCE(G.GPR_ATIVO, 'N') = 'N')");
    sql += QStringLiteral(" ORDER BY G.GPR_CODIGO, PP.PRP_CODIGO, PI.PPI_SEQ");
    return {sql, p};
}

void TextoPromocaoItem(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroPromocaoItem &f, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const auto filtros = [&] {
        e.nova(C(Periodo(f.inicial, f.final), 80));
        if (f.grupo.usado())
            e.nova(C(QStringLiteral("Grupo de Promocao: ") + CodigoNome(f.grupo), 80));
        if (f.promocao.usado())
            e.nova(C(QStringLiteral("Promocao: ") + CodigoNome(f.promocao), 80));
        if (f.produto.usado())
            e.nova(C(QStringLiteral("Produto: ") + CodigoNome(f.produto), 80));
        QStringList dias;
        for (int d = 0; d < 7; ++d)
            if (f.dias[size_t(d)])
                dias << QString::fromLatin1(DiasSql[d]);
        if (!dias.isEmpty())
            e.nova(C(QStringLiteral("Dia(s) da Semana: [") + dias.join(QLatin1Char(',')) + QStringLiteral("]"), 80));
        e.nova(C(QStringLiteral("Alteracao de valor: ") + TextoEscolha(f.alteraValor), 80));
        e.nova(C(QStringLiteral("Ativo: ") + TextoEscolha(f.ativo), 80));
    };
    const auto cabecalho = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("RELATORIO DE PROMOCAO POR PRODUTO"), e.pagina, F, e.linha, c.momento);
        filtros();
    };
    const auto txt = [&](int i, const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
    const auto grupo = [&](int i) {
        e.regua(80);
        e.nova(ComAtivo(QStringLiteral("Grupo: ") + txt(i, "GPR_CODIGO") + QStringLiteral(" - ") + txt(i, "GPR_NOME"), SimNao(txt(i, "GPR_ATIVO"))));
    };
    const auto promocao = [&](int i) {
        e.regua(80);
        e.nova(ComAtivo(QStringLiteral("Promocao: ") + txt(i, "PRP_CODIGO") + QStringLiteral(" - ") + txt(i, "PRP_NOME"), SimNao(txt(i, "PRP_ATIVO"))));
        e.regua(80);
        e.nova(QStringLiteral("      Item  Cód.Prod. Produto                                  Ativo"));
        e.nova(QStringLiteral("  Data Inicio Data Fim   Dom Seg Ter Qua Qui Sex Sab Alteração   Valor Valor Mix"));
        e.regua(80);
    };
    cabecalho();
    for (int i = 0; i < t.registros(); ++i) {
        const bool novoGrupo = i == 0 || txt(i, "GPR_CODIGO") != txt(i - 1, "GPR_CODIGO");
        if (novoGrupo)
            grupo(i);
        if (novoGrupo || txt(i, "PRP_CODIGO") != txt(i - 1, "PRP_CODIGO"))
            promocao(i);
        e.nova(D(txt(i, "PPI_SEQ"), 10) + QStringLiteral(" ") + D(txt(i, "PRO_CODIGO"), 10) + QStringLiteral(" ") + E(txt(i, "PRO_DESCRICAO"), 40)
               + QStringLiteral(" ") + E(SimNao(txt(i, "PPI_ATIVO")), 3));
        QString l = QStringLiteral("  ") + DataCurta(t.valor(i, QStringLiteral("PPI_DTINICIO")).asDate()) + QStringLiteral("  ")
                    + DataCurta(t.valor(i, QStringLiteral("PPI_DTFIM")).asDate());
        for (const char *d : DiasSql)
            l += Marcado(t.texto(i, QStringLiteral("PPI_") + QString::fromLatin1(d))) ? QStringLiteral(" (X)") : QStringLiteral(" ( )");
        l += QStringLiteral(" ") + E(SimNao(txt(i, "PPI_ALTVALORPDV")), 3) + QStringLiteral(" ") + D(M(t.dinheiro(i, QStringLiteral("PPI_VALOR")), "0.00"), 13)
             + QStringLiteral(" ") + D(M(t.dinheiro(i, QStringLiteral("PPI_VALORMIX")), "0.00"), 9);
        e.nova(l);
        if (e.linha > 62 && i + 1 < t.registros()) {
            e.quebrarPagina();
            cabecalho();
            const bool mudaGrupo = txt(i + 1, "GPR_CODIGO") != txt(i, "GPR_CODIGO");
            if (!mudaGrupo) {
                grupo(i);
                if (txt(i + 1, "PRP_CODIGO") == txt(i, "PRP_CODIGO"))
                    promocao(i);
            }
        }
    }
    Corte(e, imp);
}

// ---- Banners ---------------------------------------------------------------------------------

Relatorios::Consulta Banners(const FiltroBanner &f)
{
    QString sql = QStringLiteral(
        "SELECT B.BNN_CODIGO, B.BNN_DESCRICAO, B.PRO_CODIGO, B.GRT_CODIGO, B.BNN_DOM, B.BNN_SEG, B.BNN_TER, B.BNN_QUA, B.BNN_QUI, B.BNN_SEX, "
        "B.BNN_SAB, B.BNN_DATAINI, B.BNN_DATAFIM, B.BNN_ATIVO, B.BNN_ACAO, B.BNN_TRABHORARIO, BA.BAT_IMAGEM, ATE.ATE_CODIGO, ATE.ATE_NOME, "
        "ATE.ATE_POSICAO, APP.APP_CODIGO, APP.APP_NOME, P.PRO_DESCRICAO, P.PRO_ATIVO, G.GRT_MDESCRICAO, G.GRT_ATIVO, HR.BNH_HRINICIAL, "
        "HR.BNH_HRFINAL "
        "FROM CADBANNER B "
        "INNER JOIN BANNERAPLICACAOTELA BA ON BA.LOJ_CODIGO = B.LOJ_CODIGO AND BA.BNN_CODIGO = B.BNN_CODIGO "
        "INNER JOIN CADAPLICACAOTELA ATE ON ATE.LOJ_CODIGO = BA.LOJ_CODIGO AND ATE.ATE_CODIGO = BA.ATE_CODIGO "
        "INNER JOIN CADAPLICACAO APP ON APP.LOJ_CODIGO = ATE.LOJ_CODIGO AND APP.APP_CODIGO = ATE.APP_CODIGO "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = B.LOJ_CODIGO AND P.PRO_CODIGO = B.PRO_CODIGO "
        "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = B.LOJ_CODIGO AND G.GRT_CODIGO = B.GRT_CODIGO "
        "LEFT JOIN CADBANNERHORARIO HR ON HR.LOJ_CODIGO = B.LOJ_CODIGO AND HR.BNN_CODIGO = B.BNN_CODIGO AND B.BNN_TRABHORARIO = 'S' "
        "WHERE B.LOJ_CODIGO = :L");
    sql += Sobreposicao(QStringLiteral("B.BNN_DATAINI"), QStringLiteral("B.BNN_DATAFIM"));
    SqlParams p{{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    if (f.aplicacao.usado()) {
        sql += QStringLiteral(" AND APP.APP_CODIGO = :APP");
        p.push_back({QStringLiteral("APP"), f.aplicacao.codigo});
    }
    if (f.tela.usado()) {
        sql += QStringLiteral(" AND ATE.ATE_CODIGO = :ATE");
        p.push_back({QStringLiteral("ATE"), f.tela.codigo});
    }
    if (f.ativos == Escolha::Sim)
        sql += QStringLiteral(" AND B.BNN_ATIVO = 'S' AND (CASE B.BNN_ACAO WHEN 'P' THEN P.PRO_ATIVO WHEN 'O' THEN G.GRT_ATIVO ELSE 'S' END) = 'S'");
    else if (f.ativos == Escolha::Nao)
        sql += QStringLiteral(" AND (B.BNN_ATIVO = 'N' OR (CASE B.BNN_ACAO WHEN 'P' THEN COALESCE(P.PRO_ATIVO, 'N') WHEN 'O' THEN "
                              "COALESCE(G.GRT_ATIVO, 'N') ELSE B.BNN_ATIVO END) = 'N')");
    // One block per banner and screen: the screen before the hours, so that the hour ranges of a
    // banner shown on several screens stay with each screen.
    sql += QStringLiteral(" ORDER BY B.BNN_CODIGO, ATE.ATE_CODIGO, HR.BNH_HRINICIAL");
    return {sql, p};
}

void TextoBanner(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroBanner &f, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const auto txt = [&](int i, const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
    const auto hora = [&](int i, const char *campo) { return t.valor(i, QString::fromLatin1(campo)).asTime().toString(QStringLiteral("hh:mm:ss")); };
    Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("RELATORIO DE BANNER"), e.pagina, F, e.linha, c.momento);
    e.nova(C(Periodo(f.inicial, f.final), 80));
    if (f.aplicacao.usado() && !f.aplicacao.nome.isEmpty())
        e.nova(C(QStringLiteral(" Aplicação: ") + CodigoNome(f.aplicacao), 80));
    e.nova(C(QStringLiteral(" Ativos: ") + TextoEscolha(f.ativos), 80));
    int i = 0;
    while (i < t.registros()) {
        e.regua(80);
        e.nova(QStringLiteral("Codigo Descricao               Data Inic. Data Final Dom Seg Ter Qua Qui Sex Sab  "));
        e.nova(QStringLiteral("  Ativo Restricao Horario"));
        e.regua(80);
        QString l = D(txt(i, "BNN_CODIGO"), 6) + QStringLiteral(" ") + E(txt(i, "BNN_DESCRICAO"), 23) + QStringLiteral(" ")
                    + E(DataCurta(t.valor(i, QStringLiteral("BNN_DATAINI")).asDate()), 10) + QStringLiteral(" ")
                    + E(DataCurta(t.valor(i, QStringLiteral("BNN_DATAFIM")).asDate()), 10) + QStringLiteral(" ");
        for (const char *d : DiasSql)
            l += E(SIMNAO(t.texto(i, QStringLiteral("BNN_") + QString::fromLatin1(d))), 3) + QStringLiteral(" ");
        e.nova(l);
        const bool restrito = Marcado(txt(i, "BNN_TRABHORARIO"));
        e.nova(QStringLiteral("  ") + E(SIMNAO(txt(i, "BNN_ATIVO")), 3) + QStringLiteral("   ") + E(SIMNAO(txt(i, "BNN_TRABHORARIO")), 3));
        const QString acao = txt(i, "BNN_ACAO").trimmed().toUpper();
        if (acao == QLatin1String("P"))
            e.nova(QStringLiteral("Produto: ") + txt(i, "PRO_CODIGO") + QStringLiteral(" - ") + E(txt(i, "PRO_DESCRICAO"), 40) + QStringLiteral("    Ativo: ")
                   + SIMNAO(txt(i, "PRO_ATIVO")));
        else if (acao == QLatin1String("O"))
            e.nova(QStringLiteral("Grupo: ") + txt(i, "GRT_CODIGO") + QStringLiteral(" - ") + E(txt(i, "GRT_MDESCRICAO"), 40) + QStringLiteral("    Ativo: ")
                   + SIMNAO(txt(i, "GRT_ATIVO")));
        else if (acao == QLatin1String("N"))
            e.nova(QStringLiteral("Apenas Exibicao"));
        e.nova(QStringLiteral("Aplicacao                  Tela         Imagem                        Posicao   "));
        e.regua(80);
        e.nova(D(txt(i, "APP_CODIGO"), 5) + QStringLiteral(" ") + D(txt(i, "APP_NOME"), 20) + QStringLiteral(" ") + E(txt(i, "ATE_NOME"), 42)
               + QStringLiteral(" ") + E(txt(i, "ATE_POSICAO"), 10) + QStringLiteral(" "));
        e.nova(Br(40) + E(txt(i, "BAT_IMAGEM"), 40) + QStringLiteral(" "));
        const QString banner = txt(i, "BNN_CODIGO"), tela = txt(i, "ATE_CODIGO");
        if (restrito) {
            e.nova(QStringLiteral("Hora Incial   Hora Final"));
            e.regua(80);
        }
        for (; i < t.registros() && txt(i, "BNN_CODIGO") == banner && txt(i, "ATE_CODIGO") == tela; ++i)
            if (restrito && !t.valor(i, QStringLiteral("BNH_HRINICIAL")).isNull())
                e.nova(hora(i, "BNH_HRINICIAL") + QStringLiteral("   ") + hora(i, "BNH_HRFINAL"));
    }
    Corte(e, imp);
}

// ---- Specific loyalty programmes -------------------------------------------------------------

Relatorios::Consulta ProgramasEspecificos(const FiltroProgEspe &f)
{
    const QString cupons = QStringLiteral("(SELECT COUNT(C.POP_CONTROLE) FROM CADPROMOCAOCUPOM C WHERE C.LOJ_CODIGO = O.LOJ_CODIGO "
                                          "AND C.POP_CONTROLE = O.POP_CONTROLE AND C.PRM_CONTROLE = O.PRM_CONTROLE%1) AS %2");
    QString sql = QStringLiteral("SELECT F.FID_CODIGO, F.FID_NOME, F.FID_ATIVO, PR.PRM_CONTROLE, PR.PRM_NOME, PR.PRM_ATIVO, PR.PRM_DTINI, "
                                 "PR.PRM_DTVAL, PR.PRM_DOM, PR.PRM_SEG, PR.PRM_TER, PR.PRM_QUA, PR.PRM_QUI, PR.PRM_SEX, PR.PRM_SAB, "
                                 "PR.PRM_FERIADO, O.POP_CONTROLE, O.POP_DESCRICAO, O.PRO_CODIGO AS OPCAO_PRODUTO, O.POP_CODPRODUTONCAD, "
                                 "P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_ATIVO, ")
                  + cupons.arg(QString(), QStringLiteral("QTDECUP")) + QStringLiteral(", ")
                  + cupons.arg(QStringLiteral(" AND COALESCE(C.CUP_CANCELADO, 'N') = 'S'"), QStringLiteral("QTDECUPCANC")) + QStringLiteral(", ")
                  + cupons.arg(QStringLiteral(" AND COALESCE(C.CUP_CONSUMIDO, 'N') = 'S'"), QStringLiteral("QTDECUPCONS")) + QStringLiteral(", ")
                  + cupons.arg(QStringLiteral(" AND COALESCE(C.CUP_CANCELADO, 'N') = 'N' AND COALESCE(C.CUP_CONSUMIDO, 'N') = 'N'"),
                               QStringLiteral("QTDECUPVAL"))
                  + QStringLiteral(" FROM CADPROGRAMAFIDELIDADE F INNER JOIN CADPROMOCAO PR ON PR.LOJ_CODIGO = F.LOJ_CODIGO "
                                   "INNER JOIN CADPROMOCAOOPCAO O ON O.LOJ_CODIGO = PR.LOJ_CODIGO AND O.PRM_CONTROLE = PR.PRM_CONTROLE "
                                   "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = O.LOJ_CODIGO AND P.PRO_CODIGO = O.PRO_CODIGO "
                                   "WHERE F.LOJ_CODIGO = :L");
    sql += Sobreposicao(QStringLiteral("PR.PRM_DTINI"), QStringLiteral("PR.PRM_DTVAL"));
    SqlParams p{{QStringLiteral("L"), f.loja}, {QStringLiteral("I"), f.inicial}, {QStringLiteral("F"), f.final}};
    if (!f.pendencias && f.produto.usado()) {
        sql += QStringLiteral(" AND P.PRO_CODIGO = :PRO");
        p.push_back({QStringLiteral("PRO"), f.produto.codigo});
    }
    if (f.programa.usado()) {
        sql += QStringLiteral(" AND F.FID_CODIGO = :FID");
        p.push_back({QStringLiteral("FID"), f.programa.codigo});
    }
    if (f.pendencias) {
        const QString inativo = QStringLiteral("P.PRO_CODIGO IS NOT NULL AND COALESCE(P.PRO_ATIVO, 'N') = 'N'");
        switch (f.tipo) {
        case Pendencia::Todas:
            sql += QStringLiteral(" AND (O.POP_CODPRODUTONCAD IS NOT NULL OR (%1))").arg(inativo);
            break;
        case Pendencia::NaoCadastrado:
            sql += QStringLiteral(" AND O.POP_CODPRODUTONCAD IS NOT NULL");
            break;
        case Pendencia::Inativo:
            sql += QStringLiteral(" AND ") + inativo;
            break;
        }
    }
    sql += QStringLiteral(" ORDER BY F.FID_NOME, F.FID_CODIGO, PR.PRM_NOME, PR.PRM_CONTROLE, O.POP_DESCRICAO, O.POP_CONTROLE");
    return {sql, p};
}

namespace {

enum class ProdutoOpcao
{
    Catalogo,
    NaoCadastrado,
    Inativo,
    Nenhum
};

ProdutoOpcao Produto(const Relatorios::Tabela &t, int i)
{
    if (!t.valor(i, QStringLiteral("POP_CODPRODUTONCAD")).isNull())
        return ProdutoOpcao::NaoCadastrado;
    if (t.valor(i, QStringLiteral("OPCAO_PRODUTO")).isNull())
        return ProdutoOpcao::Nenhum;
    // A product code the catalogue does not hold reads as inactive: its coupons cannot be used.
    if (t.valor(i, QStringLiteral("PRO_CODIGO")).isNull() || !Marcado(t.texto(i, QStringLiteral("PRO_ATIVO"))))
        return ProdutoOpcao::Inativo;
    return ProdutoOpcao::Catalogo;
}

} // namespace

CuponsOpcao Cupons(const Relatorios::Tabela &t, int linha)
{
    CuponsOpcao c;
    const qint64 validos = t.inteiro(linha, QStringLiteral("QTDECUPVAL"));
    const ProdutoOpcao p = Produto(t, linha);
    (p == ProdutoOpcao::Catalogo || p == ProdutoOpcao::Nenhum ? c.disponivel : c.naoImportado) = validos;
    c.cancelado = t.inteiro(linha, QStringLiteral("QTDECUPCANC"));
    c.consumido = t.inteiro(linha, QStringLiteral("QTDECUPCONS"));
    c.total = t.inteiro(linha, QStringLiteral("QTDECUP"));
    return c;
}

void TextoProgEspe(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const FiltroProgEspe &f, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const auto txt = [&](int i, const char *campo) { return t.texto(i, QString::fromLatin1(campo)); };
    const auto plano = [](const QString &s) { return Untfuncoes::TiraAcento(s).left(80); };
    const auto cabecalho = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("RELATORIO DE PROGRAMA DE FIDELIDADE ESPECIFICO"), e.pagina, F, e.linha, c.momento);
        e.nova(C(Periodo(f.inicial, f.final), 80));
        if (!f.pendencias && f.produto.usado())
            e.nova(C(QStringLiteral("Produto: ") + CodigoNome(f.produto), 80));
        if (f.programa.usado())
            e.nova(C(QStringLiteral("Programa: ") + CodigoNome(f.programa), 80));
        if (f.pendencias) {
            const QString tipo = f.tipo == Pendencia::NaoCadastrado ? QStringLiteral("Produto Não Cadastrado")
                                 : f.tipo == Pendencia::Inativo     ? QStringLiteral("Produto Inativo")
                                                                    : QStringLiteral("Todos");
            e.nova(C(QStringLiteral("Tipo de Pendencia: ") + tipo, 80));
        }
    };
    const auto programa = [&](int i) {
        e.regua(80);
        e.nova(plano(ComAtivo(QStringLiteral("Programa: ") + txt(i, "FID_CODIGO") + QStringLiteral(" - ") + txt(i, "FID_NOME"), SimNao(txt(i, "FID_ATIVO")))));
    };
    const auto promocao = [&](int i) {
        e.regua(80);
        e.nova(plano(ComAtivo(QStringLiteral(" Promocao: ") + txt(i, "PRM_CONTROLE") + QStringLiteral(" - ") + txt(i, "PRM_NOME"), SimNao(txt(i, "PRM_ATIVO")))));
        e.nova(plano(QStringLiteral(" Periodo de validade: ") + DataCurta(t.valor(i, QStringLiteral("PRM_DTINI")).asDate()) + QStringLiteral(" a ")
                     + DataCurta(t.valor(i, QStringLiteral("PRM_DTVAL")).asDate())));
        e.nova(QStringLiteral(" Dias da Semana: Domingo  Segunda  Terca  Quarta  Quinta  Sexta  Sabado  Feriado"));
        static const struct
        {
            const char *campo;
            int largura;
        } dias[] = {{"PRM_DOM", 7}, {"PRM_SEG", 7}, {"PRM_TER", 5}, {"PRM_QUA", 6}, {"PRM_QUI", 6}, {"PRM_SEX", 5}, {"PRM_SAB", 6}, {"PRM_FERIADO", 7}};
        QStringList v;
        for (const auto &d : dias)
            v << E(SimNao(txt(i, d.campo)), d.largura);
        e.nova(plano(Br(17) + v.join(QStringLiteral("  "))));
    };
    // A block that would pass line 62 starts on a new page, with the programme and promotion again.
    const auto pagina = [&](int i, int precisa) {
        if (e.linha + precisa <= 62)
            return false;
        e.quebrarPagina();
        cabecalho();
        programa(i);
        promocao(i);
        return true;
    };
    cabecalho();
    bool repetidos = false; // the page break after the last option already wrote this row's programme and promotion
    for (int i = 0; i < t.registros(); ++i) {
        const bool novoPrograma = i == 0 || txt(i, "FID_CODIGO") != txt(i - 1, "FID_CODIGO");
        const bool novaPromocao = novoPrograma || txt(i, "PRM_CONTROLE") != txt(i - 1, "PRM_CONTROLE");
        if (!repetidos && !pagina(i, novoPrograma ? 17 : novaPromocao ? 15 : 10)) {
            if (novoPrograma)
                programa(i);
            if (novaPromocao)
                promocao(i);
        }
        e.regua(80);
        e.nova(plano(QStringLiteral("   Opcao: ") + txt(i, "POP_CONTROLE") + QStringLiteral(" - ") + txt(i, "POP_DESCRICAO")));
        switch (Produto(t, i)) {
        case ProdutoOpcao::NaoCadastrado:
            e.nova(plano(QStringLiteral("   * PRODUTO NÃO CADASTRADO [") + txt(i, "POP_CODPRODUTONCAD") + QStringLiteral("]")));
            break;
        case ProdutoOpcao::Nenhum:
            e.nova(QStringLiteral("   * SEM PRODUTO"));
            break;
        case ProdutoOpcao::Inativo:
            e.nova(plano(QStringLiteral("   * PRODUTO INATIVO [") + txt(i, "OPCAO_PRODUTO") + QStringLiteral(" - ") + txt(i, "PRO_DESCRICAO") + QStringLiteral("]")));
            break;
        case ProdutoOpcao::Catalogo:
            e.nova(plano(QStringLiteral("   Produto: ") + txt(i, "PRO_CODIGO") + QStringLiteral(" - ") + txt(i, "PRO_DESCRICAO")));
            break;
        }
        e.nova(QStringLiteral("   Cupons          Qtde"));
        e.regua(80);
        const CuponsOpcao q = Cupons(t, i);
        for (const auto &[rotulo, n] : {std::pair{"     Não Importado: ", q.naoImportado}, std::pair{"     Disponivel...: ", q.disponivel},
                                        std::pair{"     Cancelado....: ", q.cancelado}, std::pair{"     Consumido....: ", q.consumido},
                                        std::pair{"     Total........: ", q.total}})
            e.nova(QString::fromUtf8(rotulo) + D(QString::number(n), 6));
        repetidos = i + 1 < t.registros() && pagina(i + 1, 0);
    }
    Corte(e, imp);
}

} // namespace Controle
