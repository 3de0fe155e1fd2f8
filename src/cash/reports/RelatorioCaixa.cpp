#include "cash/reports/RelatorioCaixa.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ValorItemSql.h"

#include <QThread>

namespace RelatorioCaixa {

Destino::~Destino() = default;
Secao::~Secao() = default;

void DestinoTexto::linha(const QString &Texto, int Salto)
{
    Untfuncoes::Say(m_linha + Salto, 0, m_linha, m_arquivo, Texto);
}

EsperaRelatorio::EsperaRelatorio()
    : esperar{Registro, "esperar", [](int Milissegundos) {
                  if (Milissegundos > 0)
                      QThread::msleep(ulong(Milissegundos));
              }}
{
}

MENDRO_REGISTRO_GANCHOS(EsperaRelatorio)

void DestinoTexto::pausar(int Milissegundos)
{
    EsperaRelatorio::instancia().esperar(Milissegundos);
}

void DestinoLista::linha(const QString &Texto, int Salto)
{
    for (int i = 1; i < Salto; ++i)
        m_linhas << m_branco;
    m_linhas << Texto;
}

SqlParams Contexto::filtro() const
{
    if (diario()) {
        SqlParams p{{QStringLiteral("LOJ"), LOJ_CODIGO}, {QStringLiteral("DATA"), CAI_DATA}};
        if (PDV_CODIGO > 0)
            p.push_back({QStringLiteral("PDV"), PDV_CODIGO});
        return p;
    }
    return {{QStringLiteral("LOJ"), LOJ_CODIGO},
            {QStringLiteral("PDV"), PDV_CODIGO},
            {QStringLiteral("DATA"), CAI_DATA},
            {QStringLiteral("ABE"), CAI_ABERTURA}};
}

QString Contexto::escopo(const QString &a, bool Fechadas) const
{
    if (!diario())
        return QStringLiteral(" %1.LOJ_CODIGO = :LOJ AND %1.PDV_CODIGO = :PDV AND %1.CAI_DATA = :DATA "
                              "AND %1.CAI_ABERTURA = :ABE ")
            .arg(a);
    QString s = QStringLiteral(" %1.LOJ_CODIGO = :LOJ AND %1.CAI_DATA = :DATA ").arg(a);
    if (PDV_CODIGO > 0)
        s += QStringLiteral("AND %1.PDV_CODIGO = :PDV ").arg(a);
    if (Fechadas)
        s += QStringLiteral("AND EXISTS (SELECT 1 FROM CAIXA CXF WHERE CXF.LOJ_CODIGO = %1.LOJ_CODIGO "
                            "AND CXF.PDV_CODIGO = %1.PDV_CODIGO AND CXF.CAI_DATA = %1.CAI_DATA "
                            "AND CXF.CAI_ABERTURA = %1.CAI_ABERTURA AND CXF.CAI_SITUACAO = 'F') ")
                 .arg(a);
    return s;
}

bool Contexto::ativo(const QString &chave) const
{
    return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S");
}

bool Contexto::ativo(const char *chaveFechamento, const char *chaveReducao, const char *chaveDiario) const
{
    if (diario())
        return chaveDiario && ativo(QString::fromLatin1(chaveDiario));
    return ativo(QString::fromLatin1(fechamento() || fechamentoFiscal() ? chaveFechamento : chaveReducao));
}

void Contexto::linha(const QString &Texto, int Salto)
{
    saida->linha(Texto, Salto);
}

void Contexto::pausar(int Milissegundos)
{
    // The pauses pace a printer taking what was flushed to it; a report written as a file for
    // viewing has no printer to wait for, and waiting there only held the operator for seconds.
    if (saida && modoImpressora())
        saida->pausar(Milissegundos);
}

void Contexto::pausarReducao(int Milissegundos)
{
    if (tipo == Tipo::Reducao)
        pausar(Milissegundos);
}

void Contexto::linhaEmBranco()
{
    if (auto *lista = dynamic_cast<DestinoLista *>(saida))
        saida->linha(lista->linhaEmBranco(), 1);
    else
        saida->linha(QStringLiteral(" "), 1);
}

void Contexto::regra(QChar c)
{
    linha(QString(LarguraRelatorio, c));
}

void Contexto::regra(int largura)
{
    linha(QString(largura, QLatin1Char('-')));
}

void Contexto::titulo(const QString &Texto)
{
    linha(Untfuncoes::PadC(Texto, LarguraRelatorio));
}

void Contexto::tituloCheio(const QString &Texto)
{
    linha(Untfuncoes::AcertaTexto(Texto, QLatin1Char('C'), LarguraRelatorio));
}

void Contexto::valor(const QString &Rotulo, Currency v)
{
    linha(Rotulo + Valor(v));
}

void Contexto::valorZero(const QString &Rotulo, Currency v)
{
    if (mostrar(v))
        valor(Rotulo, v);
}

void Contexto::contagem(const QString &Rotulo, qint64 v, int Largura)
{
    linha(Rotulo + Numero(v, Largura));
}

void Contexto::sublinhado()
{
    linha(QString(19, QLatin1Char(' ')) + QString(10, QLatin1Char('-')));
}

QString Valor(Currency v, int Largura, const QString &Mascara)
{
    return Untfuncoes::AcertaTexto(v.format(Mascara), QLatin1Char('D'), Largura);
}

QString Numero(qint64 n, int Largura)
{
    return Untfuncoes::AcertaTexto(QString::number(n), QLatin1Char('D'), Largura);
}

QString HoraCurta(const QString &Hora)
{
    return Hora.left(5);
}

QString esquerda(const QString &t, int n)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), n);
}

QString direita(const QString &t, int n)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char('D'), n);
}

QString DescricaoProduto(const QString &PRO_DESCRICAO, const QString &PNI_DESCRICAO, bool AparaNivel)
{
    if (PNI_DESCRICAO.trimmed().isEmpty())
        return PRO_DESCRICAO;
    return PRO_DESCRICAO.trimmed() + QLatin1Char('/') + (AparaNivel ? PNI_DESCRICAO.trimmed() : PNI_DESCRICAO);
}

void Executar(Contexto &c, const ListaSecoes &secoes)
{
    for (const auto &s : secoes)
        s->coletar(c);
    for (const auto &s : secoes)
        s->escrever(c);
}

// ---- Shared figures of the opening or the day ----

namespace {

// The gross sales by sale type, with supplies, withdrawals and donations, as subqueries over the
// report's closed openings.
QString somasBrutas(const Contexto &c)
{
    const QString vendas = QStringLiteral("(SELECT SUM(V.VEN_VLRBRUTO) FROM VENDA V WHERE ") + c.escopo(QStringLiteral("V"))
                           + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND %1) AS %2, ");
    const QString semConta = QStringLiteral("COALESCE(V.VCL_CONTROLE,0) = 0");
    auto tipo = [&](int t, const char *alias) {
        return vendas.arg(QStringLiteral("V.VEN_TIPOVENDA = %1 AND ").arg(t) + semConta, QLatin1String(alias));
    };
    return tipo(1, "FB_BALCAO") + tipo(2, "FB_DELIVERY") + tipo(3, "FB_MESA") + tipo(4, "FB_CARTAO")
           + vendas.arg(QStringLiteral("COALESCE(V.VCL_CONTROLE,0) > 0"), QStringLiteral("FB_CLIENTE")) + tipo(5, "FB_MANUAL")
           + vendas.arg(QStringLiteral("V.VEN_TIPOVENDA = 6 AND ") + semConta
                            + QStringLiteral(" AND COALESCE((SELECT FIRST 1 VN.VNE_TIPONF FROM VENDANFE VN WHERE VN.LOJ_CODIGO = "
                                             "V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE), 'V') = 'V'"),
                        QStringLiteral("FB_NFE"))
           + QStringLiteral("(SELECT SUM(SG.SAN_VLRTOTAL) FROM SANGRIA SG WHERE ") + c.escopo(QStringLiteral("SG"))
           + QStringLiteral(" AND SG.SAN_CANCELADA = 'N') AS TOTSANGRIA, "
                            "(SELECT SUM(SP.SUP_VALOR) FROM SUPRIMENTO SP WHERE ")
           + c.escopo(QStringLiteral("SP"))
           + QStringLiteral(" AND SP.SUP_CANCELADO = 'N') AS TOTSUPRIMENTO, "
                            "(SELECT SUM(V.VEN_VLRDOACAO) FROM VENDA V WHERE ")
           + c.escopo(QStringLiteral("V"))
           + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE,0) = 0 "
                            "AND COALESCE(V.VEN_DOACAOCANCELADA, 'N') = 'N') AS TOTDOACAO ");
}

} // namespace

void LerAbertura(Contexto &c)
{
    DadosAbertura &a = c.abertura;
    a = DadosAbertura();
    // A day has no header row of its own: only the sums.
    const QString sql =
        c.diario()
            ? QStringLiteral("SELECT ") + somasBrutas(c) + QStringLiteral("FROM RDB$DATABASE")
            : QStringLiteral("SELECT P.PDV_DESCRICAO, CX.CAI_HRABERTURA, CX.CAI_HRREDUCAO, CX.CAI_DTREDUCAO, CX.CAI_VLRINICIAL, "
                             "CX.CAI_EXPLICACAO, O.FUN_NOME AS OPERADOR, O.FUN_CODIGO AS OPE_CODIGO, G.FUN_NOME AS GERENTE, "
                             "G.FUN_CODIGO AS GER_CODIGO, ")
                  + somasBrutas(c)
                  + QStringLiteral("FROM CAIXA CX "
                                   "INNER JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = CX.LOJ_CODIGO AND O.FUN_CODIGO = CX.CAI_OPERADOR "
                                   "INNER JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = CX.LOJ_CODIGO AND G.FUN_CODIGO = CX.CAI_GERENTE "
                                   "INNER JOIN CADPDV P ON P.LOJ_CODIGO = CX.LOJ_CODIGO AND P.PDV_CODIGO = CX.PDV_CODIGO "
                                   "WHERE CX.LOJ_CODIGO = :LOJ AND CX.PDV_CODIGO = :PDV AND CX.CAI_DATA = :DATA "
                                   "AND CX.CAI_ABERTURA = :ABE");
    Consulta q(sql, c.filtro());
    if (q.vazia())
        return;
    a.encontrada = true;
    if (!c.diario()) {
        a.PDV_DESCRICAO = q.texto("PDV_DESCRICAO");
        a.CAI_HRABERTURA = q.hora("CAI_HRABERTURA");
        a.CAI_HRREDUCAO = q.hora("CAI_HRREDUCAO");
        a.CAI_DTREDUCAO = q.data("CAI_DTREDUCAO");
        a.CAI_VLRINICIAL = q.valor("CAI_VLRINICIAL");
        a.CAI_EXPLICACAO = q.texto("CAI_EXPLICACAO");
        a.OPERADOR = q.texto("OPERADOR");
        a.OPE_CODIGO = int(q.inteiro("OPE_CODIGO"));
        a.GERENTE = q.texto("GERENTE");
        a.GER_CODIGO = int(q.inteiro("GER_CODIGO"));
    }
    a.FB_BALCAO = q.valor("FB_BALCAO");
    a.FB_DELIVERY = q.valor("FB_DELIVERY");
    a.FB_MESA = q.valor("FB_MESA");
    a.FB_CARTAO = q.valor("FB_CARTAO");
    a.FB_CLIENTE = q.valor("FB_CLIENTE");
    a.FB_MANUAL = q.valor("FB_MANUAL");
    a.FB_NFE = q.valor("FB_NFE");
    a.TOTSANGRIA = q.valor("TOTSANGRIA");
    a.TOTSUPRIMENTO = q.valor("TOTSUPRIMENTO");
    a.TOTDOACAO = q.valor("TOTDOACAO");
}

namespace {

const char *kNfe = " LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA "
                   " AND vn.VEN_CONTROLE = V.VEN_CONTROLE ";

// The report's finished sales, with the NF-e condition (an invoice of kind "V" or none); on a
// day, of closed and open openings alike.
QString vendasRelatorio(const Contexto &c)
{
    return QStringLiteral(" FROM VENDA V") + QLatin1String(kNfe) + QStringLiteral("WHERE ") + c.escopo(QStringLiteral("V"), false)
           + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' ");
}

// A mode row of the report's finished sales of that type without an account; the fiscal daily
// report also keeps the NF-e condition on them.
QString modo(const Contexto &c, const QString &tabela, const QString &alias, int tipo, bool fechadas = true)
{
    const bool nfe = c.tipo == Tipo::DiarioFiscal;
    return QStringLiteral(" FROM %1 %2 INNER JOIN VENDA V ON V.LOJ_CODIGO = %2.LOJ_CODIGO AND V.CAI_DATA = %2.CAI_DATA "
                          " AND V.VEN_CONTROLE = %2.VEN_CONTROLE ")
               .arg(tabela, alias)
           + (nfe ? QLatin1String(kNfe) : QLatin1String("")) + QStringLiteral("WHERE ") + c.escopo(QStringLiteral("V"), fechadas)
           + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = %1 AND COALESCE(V.VCL_CONTROLE,0) = 0").arg(tipo)
           + (nfe ? QStringLiteral(" AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'") : QString());
}

} // namespace

void LerMovimento(Contexto &c)
{
    MovimentoAbertura &m = c.movimento;
    m = MovimentoAbertura();
    const QString vendas = vendasRelatorio(c);
    {
        // A finished sale without an item kept (a joined tab card's emptied sale) is no ticket.
        Consulta q(QStringLiteral("SELECT COUNT(V.VEN_CONTROLE) AS TC, "
                                  "SUM(CASE WHEN V.VEN_TIPOVENDA <> 3 THEN 1 ELSE 0 END) AS TCSEMMESA")
                       + vendas + QStringLiteral("AND ") + ValorItemSql::VendaEhCupom(QStringLiteral("V")),
                   c.filtro());
        m.TC = q.inteiro("TC");
        m.TCSemMesa = q.inteiro("TCSEMMESA");
    }
    {
        Consulta q(QStringLiteral("SELECT SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM,0)) AS DESCONTO, "
                                  "SUM(V.VEN_TROCO) AS TROCO, SUM(V.VEN_GORJETA) AS GORJETA, SUM(V.VEN_DIFERENCA) AS DIFERENCA, "
                                  "SUM(V.VEN_VLRCVALE) AS CVALEEMITIDO")
                       + vendas + QStringLiteral(" AND COALESCE(V.VCL_CONTROLE,0) = 0"),
                   c.filtro());
        m.DESCONTO = q.valor("DESCONTO");
        m.TROCOVENDA = q.valor("TROCO");
        m.GORJETA = q.valor("GORJETA");
        m.DIFERENCA = q.valor("DIFERENCA");
        m.CVALEVENDA = q.valor("CVALEEMITIDO");
    }
    {
        Consulta q(QStringLiteral("SELECT SUM(VP.VCP_VALOR) AS PAGTOCLIENTE, SUM(VP.VCP_TROCO) AS TROCO, "
                                  "SUM(VP.VCP_VLRCVALE) AS CVALEEMITIDO FROM VENDACLIENTEPAGTO VP WHERE ")
                       + c.escopo(QStringLiteral("VP"), false) + QStringLiteral(" AND VP.VCP_CANCELADO = 'N'"),
                   c.filtro());
        m.PAGTOCLIENTE = q.valor("PAGTOCLIENTE");
        m.TROCOPAGTO = q.valor("TROCO");
        m.CVALEPAGTO = q.valor("CVALEEMITIDO");
    }
    {
        const bool nfe = c.tipo == Tipo::DiarioFiscal;
        Consulta q(QStringLiteral("SELECT COALESCE(SUM(C.VCR_VLRFIN - C.VCR_VALOR), 0) AS TROCO FROM VENDACREDITO C "
                                  "INNER JOIN VENDA V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                                  "AND V.VEN_CONTROLE = C.VEN_CONTROLE ")
                       + (nfe ? QLatin1String(kNfe) : QLatin1String("")) + QStringLiteral("WHERE ")
                       + c.escopo(QStringLiteral("V"), false)
                       + QStringLiteral(" AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE,0) = 0")
                       + (nfe ? QStringLiteral(" AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'") : QString()),
                   c.filtro());
        m.TROCOCREDITO = q.valor("TROCO");
    }
    {
        Consulta q(QStringLiteral("SELECT SUM(VM.VME_VLRTXSERV) AS TXSERVICO, SUM(VM.VME_TOTCOUVERT) AS COUVERT, "
                                  "SUM(VM.VME_TOTESTACIONA) AS ESTACIONAMENTO, SUM(VM.VME_QTDECLI) AS QTDECLIENTE")
                       + modo(c, QStringLiteral("VENDAMESA"), QStringLiteral("VM"), 3),
                   c.filtro());
        m.TXSERVICO = q.valor("TXSERVICO");
        m.COUVERT = q.valor("COUVERT");
        m.ESTACIONAMENTO = q.valor("ESTACIONAMENTO");
        m.QTDECLIENTE = q.inteiro("QTDECLIENTE");
    }
    {
        Consulta q(QStringLiteral("SELECT COUNT(VD.VDE_NUMPEDIDO) AS QTDENTREGA, SUM(VD.VDE_VLRTXENTR) AS TXENTREGA")
                       + modo(c, QStringLiteral("VENDADELIVERY"), QStringLiteral("VD"), 2),
                   c.filtro());
        m.QTDENTREGA = q.inteiro("QTDENTREGA");
        m.TXENTREGA = q.valor("TXENTREGA");
    }
    {
        Consulta q(QStringLiteral("SELECT SUM(VC.VCA_VLRPORTARIA) AS PORTARIA, SUM(VC.VCA_TOTMESA) AS TOTMESA, "
                                  "SUM(VC.VCA_VLRCONSUMACAO) AS CONSUMACAO, "
                                  "SUM(COALESCE(VC.VCA_CONSUMACAOREAL, 0)) AS CONSUMACAOREAL, "
                                  "SUM(COALESCE(VC.VCA_VLRTXSERV, 0)) AS VLRTXSERV, "
                                  "SUM(COALESCE(VC.VCA_TOTCOUVERT, 0)) AS TOTCOUVERT, "
                                  "SUM(COALESCE(VC.VCA_TOTESTACIONA, 0)) AS TOTESTACIONA, "
                                  "SUM(COALESCE(VC.VCA_QTDECLI, 0)) AS QTDECLICARTAO")
                       + modo(c, QStringLiteral("VENDACARTAO"), QStringLiteral("VC"), 4, false),
                   c.filtro());
        m.PORTARIA = q.valor("PORTARIA");
        m.TOTMESA = q.valor("TOTMESA");
        m.CONSUMACAO = q.valor("CONSUMACAO");
        m.CONSUMACAOREAL = q.valor("CONSUMACAOREAL");
        m.VLRTXSERV = q.valor("VLRTXSERV");
        m.TOTCOUVERT = q.valor("TOTCOUVERT");
        m.TOTESTACIONA = q.valor("TOTESTACIONA");
        m.QTDECLICARTAO = q.inteiro("QTDECLICARTAO");
    }
}

std::vector<TotalFinalizador> LerFinalizadores(const Contexto &c, const QString &condicao, bool creditosComConta,
                                               bool comCreditos, const QString &ordem)
{
    const QString v = c.escopo(QStringLiteral("V"), false);
    const bool creditosSemNfe = c.tipo == Tipo::Diario;
    const QString sql =
        QStringLiteral(
            "SELECT F.FIN_CODIGO, F.FIN_NOME, "
            "(SELECT COALESCE(SUM(VF.VFI_VALOR), 0) FROM VENDAFINAL VF INNER JOIN VENDA V ON V.LOJ_CODIGO = VF.LOJ_CODIGO "
            "  AND V.CAI_DATA = VF.CAI_DATA AND V.VEN_CONTROLE = VF.VEN_CONTROLE "
            "  LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
            "  WHERE VF.LOJ_CODIGO = F.LOJ_CODIGO AND VF.FIN_CODIGO = F.FIN_CODIGO AND %4 "
            "  AND V.VEN_SITUACAO = 'F' "
            "  AND COALESCE(V.VCL_CONTROLE,0) = 0 AND COALESCE(vn.VNE_TIPONF, 'V') = 'V') "
            "%1"
            "- (SELECT COALESCE(SUM(SF.SAF_VALOR), 0) FROM SANGRIAFINAL SF INNER JOIN SANGRIA S ON S.LOJ_CODIGO = SF.LOJ_CODIGO "
            "  AND S.CAI_DATA = SF.CAI_DATA AND S.SAN_CONTROLE = SF.SAN_CONTROLE "
            "  WHERE SF.LOJ_CODIGO = F.LOJ_CODIGO AND SF.FIN_CODIGO = F.FIN_CODIGO AND %5 "
            "  AND S.SAN_CANCELADA = 'N') "
            "+ (SELECT COALESCE(SUM(VCF.VCF_VALOR), 0) FROM VENDACLIENTEPAGTOFINAL VCF INNER JOIN VENDACLIENTEPAGTO VP "
            "  ON VP.LOJ_CODIGO = VCF.LOJ_CODIGO AND VP.VCL_CONTROLE = VCF.VCL_CONTROLE AND VP.VCP_NUMPAGTO = VCF.VCP_NUMPAGTO "
            "  WHERE VCF.LOJ_CODIGO = F.LOJ_CODIGO AND VCF.FIN_CODIGO = F.FIN_CODIGO AND %6 "
            "  AND VP.VCP_CANCELADO = 'N') AS TOTAL "
            "FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = :LOJ AND %2 ORDER BY %3")
            .arg(comCreditos
                     ? QStringLiteral(
                           "+ (SELECT COALESCE(SUM(C.VCR_VLRFIN), 0) FROM VENDACREDITO C INNER JOIN VENDA V "
                           "  ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.VEN_CONTROLE = C.VEN_CONTROLE "
                           "%3"
                           "  WHERE C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO AND %2 "
                           "  AND V.VEN_SITUACAO = 'F'%1) ")
                           // The text daily report takes the credits of the sales not issued as an
                           // NF-e only; its fiscal-printer form, like the closing, takes every one.
                           .arg((creditosComConta ? QString() : QStringLiteral(" AND COALESCE(V.VCL_CONTROLE,0) = 0"))
                                    + (creditosSemNfe ? QStringLiteral(" AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'") : QString()),
                                v,
                                creditosSemNfe ? QStringLiteral("  LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO "
                                                                "AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE ")
                                               : QString())
                     : QString(),
                 condicao, ordem, v, c.escopo(QStringLiteral("S"), false), c.escopo(QStringLiteral("VP"), false));
    std::vector<TotalFinalizador> lista;
    Consulta q(sql, c.filtro());
    for (q.primeiro(); !q.fim(); q.proximo())
        lista.push_back({int(q.inteiro("FIN_CODIGO")), q.texto("FIN_NOME"), q.valor("TOTAL")});
    return lista;
}

void LerDebitos(Contexto &c)
{
    // The closing and daily reports take the active debit methods by name; the reductions every
    // debit method by code.
    if (c.fechamento() || c.fechamentoFiscal() || c.diario())
        c.debitos = LerFinalizadores(c, QStringLiteral("F.FIN_ATIVO = 'S' AND F.FIN_DEBITO = 'S'"), true, true,
                                     QStringLiteral("F.FIN_NOME"));
    else
        c.debitos = LerFinalizadores(c, QStringLiteral("F.FIN_DEBITO = 'S'"), true, true, QStringLiteral("F.FIN_CODIGO"));
}

} // namespace RelatorioCaixa
